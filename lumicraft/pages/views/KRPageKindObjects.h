#pragma once

#include "KRLimitedObjectType.h"
#include "KRObject.h"
#include "KRObjectClass.h"
#include "KRRecordLists.h"

#include <QList>

#include <functional>
#include <memory>
#include <optional>

class KRTemplateInfo;
class KRTemplatePaperSizeObject;
class KRTemplatePhoto;

// The layout objects of the kinds a page builds (KRPageKinds) on one page: one list per limited
// kind (free images, stamps, texts, shapes, by exact class) with its per-page limit; the objects
// of those kinds made from a layout's records when the page is built, and their records written
// back when it is saved. The page adds and removes the objects; this keeps the lists. Main thread
// only.
class KRPageKindObjects
{
public:
    // Per-page limits of the four counted kinds.
    static constexpr qsizetype kAdditionalImageLimit = 20;
    static constexpr qsizetype kStampLimit = 30;
    static constexpr qsizetype kTextLimit = 40;
    static constexpr qsizetype kShapeLimit = 30;

    // The layout objects of the layout's records of every kind that is built, at scale, each
    // handed to add as it is made: stamps, texts, shapes, then free images (photos with frame
    // index -1). A stamp record without a file path gets the file of its name in the template's
    // folder (a name that is not one file of that folder is a missing file).
    static void makeObjects(const KRTemplateInfo& templateInfo, KRTemplatePaperSizeObject& layout, double scale,
                            const std::function<void(const std::shared_ptr<KRObject>&)>& add);
    // The records of the free images: of objects (bottom to top) when free images are built, else
    // the photos of read with frame index -1, as they were read.
    static KRRecordList<KRTemplatePhoto> freeImageRecords(const QList<std::shared_ptr<KRObject>>& objects,
                                                          const std::optional<KRRecordList<KRTemplatePhoto>>& read);
    // Replaces the layout's stamps, texts and shapes of every kind that is built by the records of
    // objectsOf(its class), bottom to top; the records of a kind that is not built stay as read.
    static void saveObjects(KRTemplatePaperSizeObject& layout,
                            const std::function<QList<std::shared_ptr<KRObject>>(KRObjectClass)>& objectsOf);

    // Appends object to the list of its exact class; nothing for another class.
    void append(const std::shared_ptr<KRObject>& object);
    // Takes object out of its list.
    void remove(const std::shared_ptr<KRObject>& object);

    // The limited kind of an object class: a free image, a stamp, a text or a shape; none for any
    // other class.
    static KRLimitedObjectType objectTypeWithClass(KRObjectClass objectClass);
    // Whether one more object of the kind may be added; shows the kind's limit alert when not.
    bool checkOverLimitForObjectType(KRLimitedObjectType objectType) const;

    const QList<std::shared_ptr<KRObject>>& stampObjects() const { return mStampObjects; }
    const QList<std::shared_ptr<KRObject>>& textObjects() const { return mTextObjects; }
    const QList<std::shared_ptr<KRObject>>& shapeObjects() const { return mShapeObjects; }
    const QList<std::shared_ptr<KRObject>>& additionalImages() const { return mAdditionalImages; }

private:
    QList<std::shared_ptr<KRObject>>* listForClass(KRObjectClass objectClass);

    QList<std::shared_ptr<KRObject>> mStampObjects;
    QList<std::shared_ptr<KRObject>> mTextObjects;
    QList<std::shared_ptr<KRObject>> mShapeObjects;
    QList<std::shared_ptr<KRObject>> mAdditionalImages;
};
