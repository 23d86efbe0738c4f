#pragma once

#include "KRHoverFillButton.h"

#include <QColor>

class KRMinimumLineSpaceLabel;

// A button with a multi-line label and a hover colour; didClick() follows a release while enabled.
// Its background is highlightColor while enabled and hovered (when set), else backgroundColor. Its
// inner views come from the interface file named after its class.
class KRMultiLineTextButton : public KRHoverFillButton
{
    Q_OBJECT
    Q_PROPERTY(uint buttonTag READ buttonTag WRITE setButtonTag)
    Q_PROPERTY(QString localizable MEMBER mLocalizable)
    Q_PROPERTY(QString toolTipLocalizable MEMBER mToolTipLocalizable)
    Q_PROPERTY(QColor textColor MEMBER mTextColor)
    Q_PROPERTY(QColor backgroundColor MEMBER mBackgroundColor)
    Q_PROPERTY(QColor highlightColor MEMBER mHighlightColor)
    Q_PROPERTY(double cornerRadius READ cornerRadius WRITE setCornerRadius)

public:
    explicit KRMultiLineTextButton(QWidget* parent = nullptr);

    uint buttonTag() const { return mButtonTag; }
    void setButtonTag(uint tag) { mButtonTag = tag; }
    double cornerRadius() const { return mCornerRadius; }
    void setCornerRadius(double radius) { mCornerRadius = radius; }
    KRMinimumLineSpaceLabel* titleLabel() const { return mTitleLabel; }

    // Applies the localised title and tooltip and the text colour.
    void awakeFromNib();

signals:
    void didClick(KRMultiLineTextButton* button);

protected:
    void updateBackground() override;
    void released() override;

private:
    KRMinimumLineSpaceLabel* mTitleLabel = nullptr;
    uint mButtonTag = 0;
    QString mLocalizable;
    QString mToolTipLocalizable;
    QColor mTextColor;
    QColor mBackgroundColor;
    QColor mHighlightColor;
};
