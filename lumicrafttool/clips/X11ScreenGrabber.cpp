/*
 * Reads the desktop, its window list and single windows through Xlib, on a private connection that
 * stays null in a Wayland session or without a display. A window clip brackets its grabs with
 * beginWindowClip() and endWindowClip(); mRedirected records that state and decides whether
 * grabWindow() reads the window's off-screen pixmap or cuts it from the desktop. Both kinds of
 * picture are converted by grabDrawable(). Windows belong to other programs and can vanish between
 * two calls, so failed requests turn into null pictures, empty bounds or shorter lists.
 */
#include "X11ScreenGrabber.h"

#include "KRLocalization.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xcomposite.h>

#include <cstring>

namespace {

// A window can go between the list and the grab; such a failed request must not end the process.
int ignoreError(Display*, XErrorEvent*)
{
    // Xlib's default handler would exit the process. After this one returns, the failed call
    // reports the failure through its own result.
    return 0;
}

// One window property, freed with it.
struct Property
{
    unsigned char* data = nullptr;
    // Counted in items, not bytes: three window ids of format 32 give 3.
    unsigned long count = 0;
    int format = 0;
    Atom type = None;

    Property(Display* display, Window window, const char* name, Atom wanted)
    {
        unsigned long after = 0;
        // True looks the name up without creating it; a name the server does not know cannot be a
        // property of any window.
        const Atom property = XInternAtom(display, name, True);
        if (property == None
            || XGetWindowProperty(display, window, property, 0, 1L << 16, False, wanted, &type, &format, &count, &after, &data)
                != Success)
            count = 0;
    }
    ~Property()
    {
        if (data)
            XFree(data);
    }
    Property(const Property&) = delete;
    Property& operator=(const Property&) = delete;

    // Format-32 items, which Xlib hands out as longs.
    const unsigned long* longs() const { return format == 32 ? reinterpret_cast<const unsigned long*>(data) : nullptr; }
};

// The area of a window or pixmap; the visual gives the colour layout of a pixmap's pixels.
QImage grabDrawable(Display* display, Drawable drawable, const QRect& area, const Visual* visual)
{
    if (area.isEmpty())
        return QImage();
    XImage* image = XGetImage(display, drawable, area.x(), area.y(), unsigned(area.width()), unsigned(area.height()),
                              AllPlanes, ZPixmap);
    if (!image)
        return QImage();
    // An image of a pixmap carries no colour masks; they are its window's visual's.
    if (!image->red_mask && visual) {
        image->red_mask = visual->red_mask;
        image->green_mask = visual->green_mask;
        image->blue_mask = visual->blue_mask;
    }
    QImage picture(area.size(), QImage::Format_RGB32);
    // These masks and this byte order match QRgb in a little-endian machine's memory, so whole
    // rows can be copied; other layouts go pixel by pixel.
    const bool direct = image->bits_per_pixel == 32 && image->red_mask == 0xff0000 && image->green_mask == 0xff00
        && image->blue_mask == 0xff && image->byte_order == LSBFirst;
    for (int y = 0; y < area.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        if (direct) {
            // The source row starts at bytes_per_line, which may include padding, while only the
            // visible width is copied.
            std::memcpy(line, image->data + qsizetype(y) * image->bytes_per_line, size_t(area.width()) * 4);
            // The fourth byte of the server's pixel is unused and may hold anything; Format_RGB32
            // expects 0xff there.
            for (int x = 0; x < area.width(); ++x)
                line[x] |= 0xff000000;
            continue;
        }
        for (int x = 0; x < area.width(); ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            // Scales a channel of any width to 0..255. With mask 0xf800 the shift is 11 and the
            // maximum 31, so a value of 16 becomes 16 * 255 / 31 = 131, and 31 becomes 255.
            const auto channel = [pixel](unsigned long mask) {
                if (!mask)
                    return 0;
                const int shift = __builtin_ctzl(mask);
                return int(((pixel & mask) >> shift) * 255 / (mask >> shift));
            };
            line[x] = qRgb(channel(image->red_mask), channel(image->green_mask), channel(image->blue_mask));
        }
    }
    XDestroyImage(image);
    return picture;
}

}  // namespace

X11ScreenGrabber::X11ScreenGrabber()
    : mDisplay(isWaylandSession() ? nullptr : XOpenDisplay(nullptr))
{
    if (!mDisplay)
        return;
    // The handler applies to the whole process, not just this connection.
    XSetErrorHandler(ignoreError);
    mRoot = DefaultRootWindow(mDisplay);
    // The query overwrites major and minor with the server's version. XCompositeNameWindowPixmap()
    // needs 0.2: 0.4 and 1.0 pass, 0.1 does not.
    int event = 0, error = 0, major = 0, minor = 2;
    mHasComposite = XCompositeQueryExtension(mDisplay, &event, &error) && XCompositeQueryVersion(mDisplay, &major, &minor)
        && (major > 0 || minor >= 2);
}

X11ScreenGrabber::~X11ScreenGrabber()
{
    if (!mDisplay)
        return;
    // Needs the connection, so it comes before the close.
    endWindowClip();
    XCloseDisplay(mDisplay);
}

bool X11ScreenGrabber::isWaylandSession()
{
    return qgetenv("XDG_SESSION_TYPE").compare("wayland", Qt::CaseInsensitive) == 0 || !qgetenv("WAYLAND_DISPLAY").isEmpty();
}

void X11ScreenGrabber::beginWindowClip()
{
    if (!mDisplay || !mHasComposite || mRedirected)
        return;
    // Every top-level window now draws off screen too, so a covered window can be read whole; the
    // windows redraw what was covered while the user picks one.
    XCompositeRedirectSubwindows(mDisplay, mRoot, CompositeRedirectAutomatic);
    // A window's own picture starts as a copy of the screen, covers included: every window is told
    // to draw itself again.
    for (const unsigned long window : stackingBottomToTop())
        exposeWithSubwindows(window);
    // Waits until the server has handled the requests, not until the programs have redrawn their
    // windows.
    XSync(mDisplay, False);
    mRedirected = true;
}

void X11ScreenGrabber::exposeWithSubwindows(unsigned long window) const
{
    // Zero width and height reach to the window's edges; True makes the server send the Expose
    // events.
    XClearArea(mDisplay, window, 0, 0, 0, 0, True);
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(mDisplay, window, &root, &parent, &children, &count))
        return;
    for (unsigned int index = 0; index < count; ++index)
        exposeWithSubwindows(children[index]);
    if (children)
        XFree(children);
}

void X11ScreenGrabber::endWindowClip()
{
    if (!mRedirected)
        return;
    XCompositeUnredirectSubwindows(mDisplay, mRoot, CompositeRedirectAutomatic);
    XSync(mDisplay, False);
    mRedirected = false;
}

QString X11ScreenGrabber::unavailableReason() const
{
    return isAvailable() ? QString() : KRLocalizedString(QStringLiteral("clip_unavailable_wayland"));
}

void X11ScreenGrabber::flush()
{
    if (mDisplay)
        XSync(mDisplay, False);
}

QImage X11ScreenGrabber::grabScreen()
{
    if (!mDisplay)
        return QImage();
    XWindowAttributes root{};
    if (!XGetWindowAttributes(mDisplay, mRoot, &root))
        return QImage();
    return grabDrawable(mDisplay, mRoot, QRect(0, 0, root.width, root.height), root.visual);
}

QList<unsigned long> X11ScreenGrabber::stackingBottomToTop() const
{
    QList<unsigned long> windows;
    const Property stacking(mDisplay, mRoot, "_NET_CLIENT_LIST_STACKING", XA_WINDOW);
    // An empty list also falls through to the root's children.
    if (stacking.longs() && stacking.count > 0) {
        for (unsigned long index = 0; index < stacking.count; ++index)
            windows << stacking.longs()[index];
        return windows;
    }
    // No window manager: the root's children, bottom first.
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(mDisplay, mRoot, &root, &parent, &children, &count)) {
        for (unsigned int index = 0; index < count; ++index)
            windows << children[index];
        if (children)
            XFree(children);
    }
    return windows;
}

QString X11ScreenGrabber::windowName(unsigned long window) const
{
    const Property utf8(mDisplay, window, "_NET_WM_NAME", XInternAtom(mDisplay, "UTF8_STRING", False));
    // Without a UTF-8 name the older WM_NAME is read below.
    if (utf8.format == 8 && utf8.count > 0)
        return QString::fromUtf8(reinterpret_cast<const char*>(utf8.data), qsizetype(utf8.count));
    char* name = nullptr;
    if (!XFetchName(mDisplay, window, &name) || !name)
        return QString();
    const QString result = QString::fromLocal8Bit(name);
    XFree(name);
    return result;
}

bool X11ScreenGrabber::isDockOrDesktop(unsigned long window) const
{
    const Property types(mDisplay, window, "_NET_WM_WINDOW_TYPE", XA_ATOM);
    if (!types.longs())
        return false;
    // An atom nobody has created comes back as None, so the loop skips None instead of matching
    // it. One matching entry in the window's list of types is enough.
    const Atom dock = XInternAtom(mDisplay, "_NET_WM_WINDOW_TYPE_DOCK", True);
    const Atom desktop = XInternAtom(mDisplay, "_NET_WM_WINDOW_TYPE_DESKTOP", True);
    for (unsigned long index = 0; index < types.count; ++index) {
        const Atom type = types.longs()[index];
        if (type != None && (type == dock || type == desktop))
            return true;
    }
    return false;
}

QRect X11ScreenGrabber::boundsOf(unsigned long window) const
{
    // IsViewable requires the ancestors to be mapped too, so a window inside a hidden frame counts
    // as absent.
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(mDisplay, window, &attributes) || attributes.map_state != IsViewable)
        return QRect();
    // The attributes give a position relative to the parent, often a frame. Translating the
    // window's own origin gives desktop coordinates: at (4, 24) in a borderless frame at (100, 50)
    // it is (104, 74).
    int x = 0, y = 0;
    Window child = 0;
    if (!XTranslateCoordinates(mDisplay, window, mRoot, 0, 0, &x, &y, &child))
        return QRect();
    return QRect(x, y, attributes.width, attributes.height);
}

unsigned long X11ScreenGrabber::topLevelOf(unsigned long window) const
{
    unsigned long current = window;
    for (;;) {
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(mDisplay, current, &root, &parent, &children, &count))
            return 0;
        if (children)
            XFree(children);
        // Climbs from the window through its frame until the next parent is the root.
        if (parent == root || parent == 0)
            return current;
        current = parent;
    }
}

QList<ScreenGrabber::WindowInfo> X11ScreenGrabber::windowList(const QList<quint64>& excluded)
{
    QList<WindowInfo> windows;
    if (!mDisplay)
        return windows;
    const QList<unsigned long> stacking = stackingBottomToTop();
    // Walked backwards to put the front window first.
    for (auto window = stacking.crbegin(); window != stacking.crend(); ++window) {
        if (excluded.contains(*window) || isDockOrDesktop(*window))
            continue;
        const QRect bounds = boundsOf(*window);
        const QString name = windowName(*window);
        if (bounds.isEmpty() || name.isEmpty())
            continue;
        windows.append({*window, name, bounds});
    }
    return windows;
}

QImage X11ScreenGrabber::grabWindow(quint64 id)
{
    if (!mDisplay)
        return QImage();
    // Read afresh, as the window may have moved since it was listed.
    const QRect bounds = boundsOf(id);
    if (bounds.isEmpty())
        return QImage();
    if (mRedirected) {
        // The window's top-level (its frame under a window manager) draws into a pixmap of its
        // own, borders included; the window is cut out of it.
        const unsigned long top = topLevelOf(id);
        XWindowAttributes frame{};
        int x = 0, y = 0;
        Window child = 0;
        if (top && XGetWindowAttributes(mDisplay, top, &frame) && XTranslateCoordinates(mDisplay, id, top, 0, 0, &x, &y, &child)) {
            // The call returns an id even if the server refuses it; the failure shows as a null
            // picture and leads to the desktop cut below. Freeing the pixmap drops only this
            // reference, not the window's contents.
            const Pixmap pixmap = XCompositeNameWindowPixmap(mDisplay, top);
            XSync(mDisplay, False);
            // Translated coordinates start inside the border, the pixmap outside it: with a border
            // of 2, a window at (4, 24) is cut from (6, 26).
            QImage picture = grabDrawable(mDisplay, pixmap, QRect(QPoint(x + frame.border_width, y + frame.border_width), bounds.size()),
                                          frame.visual);
            XFreePixmap(mDisplay, pixmap);
            if (!picture.isNull())
                return picture;
        }
    }
    // Cutting from the full picture also works for a window partly off the desktop, where
    // XGetImage() would fail on its rectangle; the outside part becomes black.
    return grabScreen().copy(bounds);
}
