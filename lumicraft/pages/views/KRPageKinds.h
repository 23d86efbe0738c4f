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
//
// Adding an object kind, every place it is named:
//   objects     KRObjectClass.h: its exact class; the object class, made from its record and
//               writing it back.
//   templates   the record class; KRTemplatePaperSizeObject: the layout's list of records (read,
//               written, cloned, emptied by resetObjects(), counted by hasEditedWithWorkNumber());
//               KRTemplateInfo: copyObjectToPaperSize() and its canAdd...() rule, with
//               KRTemplateRestrictionInfo and KRTemplateEditabilityByFunction; KRTemplateProject's
//               saveEmbeddedImages() when its records name files of the template's folder.
//   pages       an entry here, filled in KRPageKinds.cpp; KRPageKindObjects: its list, its limit
//               and objectTypeWithClass(), made in makeObjects(), written back in saveObjects().
//   foundation  a counted kind: KRLimitedObjectType, the limit alert in KRErrorAlerts, KRErrorUtils
//               and widgets/KRAlertController(ErrorAlerts); its count in analytics/KRAnalyticsEditInfo.
//   editscreen  widgets/: its add button in KREditPageMenuButtons, adding it in
//               KREditAreaViewControllerAdding, its inspector in KRInspectorType, KREditPageInspector
//               and KRObjectEditViewController.
//   printing    widgets/KRPrintLaunch.cpp: its count in createAnalyticsEditInfo().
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
