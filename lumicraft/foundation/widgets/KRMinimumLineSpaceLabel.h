#pragma once

#include "KRLabel.h"

// A label whose lines are exactly as high as its font's size plus one pixel, for titles of
// several tight lines (the multi-line text button's title).
class KRMinimumLineSpaceLabel : public KRLabel
{
    Q_OBJECT

public:
    explicit KRMinimumLineSpaceLabel(QWidget* parent = nullptr);

    // Shows the plain text with every line, wrapped or broken, at that height.
    void setStringValue(const QString& text) override;

protected:
    void changeEvent(QEvent* event) override;

private:
    void applyLineHeight();

    QString mStringValue;
};
