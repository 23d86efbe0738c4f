/*
 * Holds a position with an optional colour. Both are set by the decoding constructor and have no
 * setters, and MGradationSpec keeps these stops in a list.
 */
#pragma once

#include "KRDiscoraObjectBase.h"
#include "KRColor.h"

#include <optional>

// One stop of a colour gradation.
class MColorPosition : public KRDiscoraObjectBase
{
public:
    explicit MColorPosition(const KRArchivedCoder& coder);
    QString className() const override { return QStringLiteral("MColorPosition"); }

    float position() const { return mPosition; }
    const std::optional<KRColor>& color() const { return mColor; }

private:
    float mPosition = 0.0f;
    std::optional<KRColor> mColor;
};
