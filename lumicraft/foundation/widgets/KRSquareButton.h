#pragma once

#include "KRButton.h"

// A flat button with a hover colour, text colours for on (textColor) and off (alternateTextColor),
// an optional corner radius and a first-line indent of its title. A disabled button does not
// change colour on hover.
class KRSquareButton : public KRButton
{
    Q_OBJECT
    Q_PROPERTY(QColor textColor READ textColor WRITE setTextColor)
    Q_PROPERTY(QColor alternateTextColor READ alternateTextColor WRITE setAlternateTextColor)
    Q_PROPERTY(QColor backgroundColor READ backgroundColor WRITE changeBackgroundColor)
    Q_PROPERTY(QColor highlightColor READ highlightColor WRITE setHighlightColor)
    Q_PROPERTY(double cornerRadius READ cornerRadius WRITE setCornerRadius)
    Q_PROPERTY(double labelHeadIndent READ labelHeadIndent WRITE setLabelHeadIndent)

public:
    explicit KRSquareButton(QWidget* parent = nullptr);

    QColor textColor() const { return mTextColor; }
    void setTextColor(const QColor& color) { mTextColor = color; }
    QColor alternateTextColor() const { return mAlternateTextColor; }
    void setAlternateTextColor(const QColor& color) { mAlternateTextColor = color; }
    // The stored colour, or transparent.
    QColor backgroundColor() const;
    // Stores the colour and shows it.
    void changeBackgroundColor(const QColor& color);
    // The stored colour while enabled and set, else backgroundColor().
    QColor highlightColor() const;
    void setHighlightColor(const QColor& color) { mHighlightColor = color; }
    double cornerRadius() const { return mCornerRadius; }
    void setCornerRadius(double radius) { mCornerRadius = radius; }
    double labelHeadIndent() const { return mLabelHeadIndent; }
    void setLabelHeadIndent(double indent) { mLabelHeadIndent = indent; }

    // Checkable; applies textColor, the background and the indent.
    void awakeFromNib() override;
    // The title colour for a state: textColor when on, alternateTextColor otherwise.
    void setState(bool on);
    void applyTextColor(const QColor& color);

protected:
    void updateBackground() override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QColor mTextColor;
    QColor mAlternateTextColor;
    QColor mBackgroundColor;
    QColor mHighlightColor;
    double mLabelHeadIndent = 0;
};
