#pragma once

#include "KRObject.h"
#include "KRTemplateClipArt.h"
#include "KRTemplateMessage.h"
#include "KRTemplatePhoto.h"
#include "KRTemplateShape.h"

#include <functional>
#include <memory>

// How a page makes one kind of layout object from its record and writes it back.
template<class Record>
struct KRPageKind
{
    // The object of a record at a preview scale, its zIndex taken from the record; null when it
    // cannot be made.
    std::function<std::shared_ptr<KRObject>(const std::shared_ptr<Record>& record, double scale)> make;
    // The record of an object of the kind's exact class.
    std::function<std::shared_ptr<Record>(KRObject& object)> save;

    bool isBuilt() const { return make && save; }
};

// The object kinds a page builds, one entry per record type of a layout. Each kind the application
// has fills its entry in KRPageKinds.cpp, one function per kind. A page leaves the records of a
// kind without an entry as it read them: they are neither shown nor touched, and a save writes
// them back unchanged. Main thread only.
class KRPageKinds
{
public:
    // The kinds of the application, filled on first use.
    static KRPageKinds& shared();

    KRPageKind<KRTemplateClipArt> stamp;          // KRObjectClass::Stamp, from "cliparts"
    KRPageKind<KRTemplateMessage> text;           // KRObjectClass::Text, from "messages"
    KRPageKind<KRTemplateShape> shape;            // KRObjectClass::Shape, from "shapes"
    KRPageKind<KRTemplatePhoto> additionalImage;  // KRObjectClass::AdditionalImage, from "photos" with frame index -1
};
