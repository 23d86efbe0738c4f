/*
 * Holds the drawing attributes that shape items have in common, set by the constructor and only
 * read afterwards.
 */
#pragma once

#include "KRDiscoraItemBase.h"
#include "KRColor.h"

#include <optional>

class MGradationSpec;

// A drawn shape item.
class KRDiscoraShapeItemBase : public KRDiscoraItemBase
{
public:
    explicit KRDiscoraShapeItemBase(const KRArchivedCoder& coder);

    const std::optional<KRColor>& lineColor() const { return mLineColor; }
    const std::optional<KRColor>& paintColor() const { return mPaintColor; }
    float lineWidth() const { return mLineWidth; }  // millimetres
    // Read from its own key, independently of gradation(): it can be true while that pointer is
    // null, so test both.
    bool useGradation() const { return mUseGradation; }
    const std::shared_ptr<MGradationSpec>& gradation() const { return mGradation; }

private:
    std::optional<KRColor> mLineColor;
    std::optional<KRColor> mPaintColor;
    float mLineWidth = 0.0f;
    bool mUseGradation = false;
    std::shared_ptr<MGradationSpec> mGradation;
};
