#pragma once

#include "KRTextObject.h"

#include <optional>

// The date caption printed on a photo: word art in the font and colours of the user's settings
// (read once, when the caption is made). The page makes and places captions; they take no clicks,
// are never saved and never mark the edit session edited.
class KRDateObject : public KRTextObject
{
public:
    KRDateObject() = default;
    // A caption of text (empty when none) shown at scale.
    static std::shared_ptr<KRDateObject> initWithDateString(const std::optional<QString>& text, double scale);

    KRObjectClass objectClass() const override { return KRObjectClass::Date; }
    bool isTextFrame() const override { return false; }
    void mouseDown(const ViewEvent&) override { }
    void mouseUp(const ViewEvent&) override { }
    // The text copy with its printing frame refitted to the copied view frame.
    std::shared_ptr<KREditView> clone() override;

protected:
    std::shared_ptr<KREditView> newInstance() const override { return std::make_shared<KRDateObject>(); }
};
