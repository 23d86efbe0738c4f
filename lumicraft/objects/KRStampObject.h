#pragma once

#include "KRBaseImageObject.h"

#include <QString>

#include <memory>

class KRObjectContext;
class KRTemplateClipArt;

// A clip-art stamp from the catalogue: a plain image with an identifier, resizable between 0.2 and
// 2 times its basis size, written to the template as a clip-art record. Not a photo: no correction,
// effects or cache files. Main thread only.
class KRStampObject : public KRBaseImageObject
{
public:
    KRStampObject() = default;
    // The stamp of a catalogue item (its file name and the path of its file) at the origin, its
    // basis size the image's pixel size taken as print units; null when the file does not load.
    static std::shared_ptr<KRStampObject> initWithObjectInfo(const QString& fileName, const QString& objectPath, double scale);
    // The stamp of a clip-art record at its saved place; made even when its file does not load
    // (it then shows nothing). The page's context, when given, reads the record.
    static std::shared_ptr<KRStampObject> initWithClipArt(const std::shared_ptr<KRTemplateClipArt>& clipArt, double scale,
                                                          const std::shared_ptr<KRObjectContext>& context = nullptr);

    KRObjectClass objectClass() const override { return KRObjectClass::Stamp; }

    // The catalogue item's file name, or the record's clip-art name.
    QString clipArtId() const { return mClipArtId; }
    void setClipArtId(const QString& clipArtId) { mClipArtId = clipArtId; }

    std::shared_ptr<KRTemplateClipArt> createTemplateClipart() const;
    // A copy at print units.
    std::shared_ptr<KREditView> printingView() override;
    std::shared_ptr<KREditView> clone() override;

    double resizeScaleMax() const override { return 2.0; }
    double resizeScaleMin() const override { return 0.2; }

protected:
    std::shared_ptr<KREditView> newInstance() const override { return std::make_shared<KRStampObject>(); }

private:
    QString mClipArtId;
};
