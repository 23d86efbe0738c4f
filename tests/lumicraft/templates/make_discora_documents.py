#!/usr/bin/env python3
"""Writes small older disc-label documents (keyed archives in binary property-list form) into the
folder given as the only argument. An encoder of its own, independent of the application's reader,
using only the standard library: plistlib for the archive, zlib and struct for PNG and TIFF pictures."""

import plistlib
import struct
import sys
import zlib
from pathlib import Path


def png(width, height, pixels):
    """An 8-bit RGB PNG; pixels is a list of rows of (r, g, b)."""
    raw = b"".join(b"\0" + bytes(c for p in row for c in p) for row in pixels)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b"")


def tiff(width, height, rgb):
    """An uncompressed little-endian baseline RGB TIFF of one colour."""
    strip = bytes(rgb) * (width * height)
    entries = [
        (256, 3, 1, width), (257, 3, 1, height), (258, 3, 3, 8 + 2 + len(strip) + 12 * 10 + 6),
        (259, 3, 1, 1), (262, 3, 1, 2), (273, 4, 1, 8), (277, 3, 1, 3), (278, 3, 1, height),
        (279, 4, 1, len(strip)), (284, 3, 1, 1),
    ]
    ifd_offset = 8 + len(strip)
    bits_offset = ifd_offset + 2 + 12 * len(entries) + 4
    entries[2] = (258, 3, 3, bits_offset)
    out = b"II*\0" + struct.pack("<I", ifd_offset) + strip + struct.pack("<H", len(entries))
    for tag, kind, count, value in entries:
        if kind == 3 and count == 1:
            out += struct.pack("<HHIHH", tag, kind, count, value, 0)
        else:
            out += struct.pack("<HHII", tag, kind, count, value)
    return out + struct.pack("<I", 0) + struct.pack("<HHH", 8, 8, 8)


class Archive:
    def __init__(self):
        self.objects = ["$null"]
        self.classes = {}

    def add(self, value):
        self.objects.append(value)
        return plistlib.UID(len(self.objects) - 1)

    def class_ref(self, name, chain):
        if name not in self.classes:
            self.classes[name] = self.add({"$classname": name, "$classes": [name] + chain + ["NSObject"]})
        return self.classes[name]

    def obj(self, name, fields, chain=()):
        body = {"$class": self.class_ref(name, list(chain))}
        body.update(fields)
        return self.add(body)

    def text(self, value):
        return self.add(value)

    def array(self, refs):
        return self.obj("NSArray", {"NS.objects": list(refs)})

    def rgb(self, r, g, b, a=1.0, space=1):
        return self.obj("NSColor", {"NSColorSpace": space, "NSRGB": f"{r} {g} {b} {a}\0".encode()})

    def white(self, w, a=1.0):
        return self.obj("NSColor", {"NSColorSpace": 3, "NSWhite": f"{w} {a}".encode()})

    def cmyk(self, c, m, y, k):
        return self.obj("NSColor", {"NSColorSpace": 5, "NSCMYK": f"{c} {m} {y} {k} 1".encode()})

    def named(self, fallback):
        return self.obj("NSColor", {"NSColorSpace": 6, "NSCatalogName": self.text("System"),
                                    "NSColorName": self.text("controlColor"), "NSColor": fallback})

    def ns_image(self, tiff_bytes, width, height):
        rep = self.obj("NSBitmapImageRep", {"NSTIFFRepresentation": self.add(tiff_bytes)}, ["NSImageRep"])
        reps = self.array([self.array([self.add(0), rep])])
        return self.obj("NSImage", {"NSReps": reps, "NSSize": self.text(f"{{{width}, {height}}}")})

    def write(self, path, top):
        with open(path, "wb") as f:
            plistlib.dump({"$archiver": "NSKeyedArchiver", "$version": 100000, "$top": top,
                           "$objects": self.objects}, f, fmt=plistlib.FMT_BINARY)


def rect(x, y, w, h):
    return f"{{{{{x}, {y}}}, {{{w}, {h}}}}}"


def point(x, y):
    return f"{{{x}, {y}}}"


ITEM_BASE = ["KRDiscoraItemBase", "KRDiscoraObjectBase"]
SHAPE_BASE = ["KRDiscoraShapeItemBase"] + ITEM_BASE


def picture(a, x, y, w, h, raw, minor=2, **extra):
    fields = {"minorVer": minor, "bounds": a.text(rect(x, y, w, h)), "angle": 0.0,
              "bright": 0, "contrast": 0, "blur": 0}
    if raw is not None:
        fields["rawImage"] = a.add(raw)
    fields.update(extra)
    return a.obj("MImageItem", fields, ITEM_BASE)


def text_item(a, content, minor=2, size=12.5, start=(0, 0), end=(0, 0), other=(0, 0), **extra):
    fields = {"minorVer": minor, "bounds": a.text(rect(10, 20, 40, 10)), "angle": 15.0,
              "text": a.text(content), "faceName": a.text("Noto Sans"),
              "fontSize": int(size) if minor == 1 else float(size), "paintColor": a.rgb(1, 0, 0),
              "shadowColor": a.white(0.5), "shadow": True, "charSpace": 10, "align": 1, "vertical": False,
              "archStart": a.text(point(*start)), "archEnd": a.text(point(*end)), "archOther": a.text(point(*other))}
    fields.update(extra)
    return a.obj("MTextItem", fields, ITEM_BASE)


def shape(a, kind, **extra):
    fields = {"minorVer": 2, "bounds": a.text(rect(5, 6, 20, 10)), "angle": 30.0, "lineWidth": 0.5,
              "lineColor": a.cmyk(0, 1, 1, 0), "paintColor": a.rgb(1, 1, 1), "transparent": True}
    fields.update(extra)
    return a.obj(kind, fields, SHAPE_BASE)


def background(a, image):
    return a.obj("MBackgroundSpec", {"minorVer": 2, "rawImage": a.add(image), "clipRect": a.text(rect(0, 0, 40, 20)),
                                     "bright": 120, "contrast": -130, "blur": 30, "monotone": True,
                                     "monotoneColor": a.rgb(190 / 255, 125 / 255, 60 / 255)},
                 ["MImageItem"] + ITEM_BASE)


def label(a, w, h, items, back=None):
    fields = {"minorVer": 2, "labelRect": a.text(rect(0, 0, w, h)), "objectList": a.array(items)}
    if back is not None:
        fields["background"] = back
    return a.obj("MLabelSpec", fields, ["KRDiscoraObjectBase"])


def sheet(a, labels, direct=False):
    return a.obj("MSheetSpec", {"minorVer": 2, "directPrint": direct, "sheetSize": a.text(point(210, 297)),
                                "labelList": a.array(labels)}, ["KRDiscoraObjectBase"])


GREY = png(40, 20, [[(128, 128, 128)] * 40 for _ in range(20)])
BLUE = png(8, 4, [[(0, 0, 255)] * 8 for _ in range(4)])
NEAR_WHITE = png(2, 1, [[(254, 255, 254), (253, 255, 255)]])


def write_all(folder):
    out = Path(folder)

    a = Archive()  # a disc label: every kind of item
    items = [text_item(a, "Bent", start=(10, 60), end=(110, 60), other=(60, 10)),
             text_item(a, "Flat", minor=1, size=12, bounds=a.text(rect(10, 20, 200, 2))),
             text_item(a, "Line up", start=(0, 5), end=(50, 5), other=(20, 5)),
             shape(a, "MRectItem"), shape(a, "MCircleItem", transparent=False),
             shape(a, "MLineItem", startPoint=a.text(point(0, 0)), endPoint=a.text(point(10, 0))),
             picture(a, 10, 10, 40, 20, BLUE, transparent=False),
             picture(a, 0, 0, 10, 10, BLUE, image=a.ns_image(tiff(3, 2, (0, 255, 0)), 3, 2)),
             picture(a, 0, 0, 10, 10, None, image=a.ns_image(tiff(3, 2, (0, 255, 0)), 3, 2)),
             picture(a, 0, 0, 10, 5, NEAR_WHITE, transparent=True),
             a.obj("MFancyItem", {"minorVer": 2}, ITEM_BASE)]
    a.write(out / "disc.discora2", {"sheetSpec": sheet(a, [label(a, 120, 120, items, background(a, GREY))], True)})

    a = Archive()  # two equal jackets with pictures, texts and shapes
    def jacket(name):
        return label(a, 120, 120, [text_item(a, name, start=(10, 60), end=(110, 60), other=(60, 10)),
                                   shape(a, "MRectItem"), picture(a, 0, 0, 10, 5, NEAR_WHITE, transparent=True),
                                   picture(a, 20, 20, 40, 20, BLUE)], background(a, GREY))
    a.write(out / "jackets.discora2", {"sheetSpec": sheet(a, [jacket("Front"), jacket("Back")])})

    for name, sizes in {"different.discora2": [(120, 120), (120, 240)],
                        "three.discora2": [(120, 120)] * 3, "none.discora2": []}.items():
        a = Archive()
        a.write(out / name, {"sheetSpec": sheet(a, [label(a, w, h, []) for w, h in sizes])})

    a = Archive()  # one folded jacket crowded with pictures, texts and shapes
    crowd = [picture(a, i, i, 10, 10, BLUE) for i in range(25)]
    crowd += [text_item(a, f"T{i}") for i in range(45)] + [shape(a, "MRectItem") for _ in range(35)]
    a.write(out / "crowded.discora2", {"sheetSpec": sheet(a, [label(a, 240, 120, crowd, background(a, GREY))])})

    a = Archive()  # colours in every archived space
    colours = [a.rgb(1, 0.5, 0, space=2), a.white(0.25), a.cmyk(1, 0, 0, 0.5), a.named(a.rgb(0, 0, 1)),
               a.obj("NSColor", {"NSColorSpace": 6, "NSColorName": a.text("nothing")})]
    shapes = [shape(a, "MRectItem", paintColor=c) for c in colours]
    a.write(out / "colours.discora2", {"sheetSpec": sheet(a, [label(a, 120, 120, shapes)])})

    a = Archive()  # numbers far out of range where whole numbers are made of them
    texts = [text_item(a, name, size=size, paintColor=a.rgb("1e300", 0, 0), shadowColor=a.cmyk("1e300", 0, 0, "-1e300"))
             for name, size in {"Huge": 1e300, "Big": 3e19, "Least": -9223372036854775808.0}.items()]
    a.write(out / "outofrange.discora2",
            {"sheetSpec": sheet(a, [label(a, 120, 120, texts + [shape(a, "MRectItem", paintColor=a.rgb("1e300", 1, 1))])])})

    a = Archive()  # one picture shown by every item of many labels
    blue = a.add(BLUE)
    labels = [label(a, 120, 120, [picture(a, i, i, 10, 10, None, rawImage=blue) for i in range(10)], background(a, BLUE))
              for _ in range(30)]
    a.write(out / "repeated.discora2", {"sheetSpec": sheet(a, labels, True)})

    # Malformed documents.
    a = Archive()
    the_sheet = sheet(a, [])
    a.objects[the_sheet.data]["labelList"] = a.array([the_sheet])
    a.write(out / "cycle.discora2", {"sheetSpec": the_sheet})
    a = Archive()
    a.write(out / "dangling.discora2", {"sheetSpec": sheet(a, [plistlib.UID(999)])})
    a = Archive()
    odd = a.obj("MSheetSpec", {"minorVer": "two", "directPrint": "yes", "labelList": a.text("labels")},
                ["KRDiscoraObjectBase"])
    a.write(out / "wrongtypes.discora2", {"sheetSpec": odd})
    a = Archive()
    a.write(out / "unknownroot.discora2", {"sheetSpec": a.obj("MPoster", {"minorVer": 1})})
    a = Archive()
    a.write(out / "nosheet.discora2", {"root": sheet(a, [label(a, 120, 120, [])])})
    whole = (out / "disc.discora2").read_bytes()
    (out / "truncated.discora2").write_bytes(whole[: len(whole) // 2])


if __name__ == "__main__":
    write_all(sys.argv[1])
