#pragma once

#include "KRHoverFillButton.h"

#include <QColor>
#include <QImage>

class QFrame;
class QLabel;
class KRLabel;

// A selectable button of the edit screen: an icon over a label, with normal and selected images
// and text colours. Its background follows, in this order: transparent while disabled (the
// disabled overlay then covers it), highlightColor while pressed, mouseEnderColor while hovered,
// selectedColor while selected, transparent otherwise. didClick() follows a release on it.
// Its inner views come from the interface file named after its class.
class KREditMenuButton : public KRHoverFillButton
{
    Q_OBJECT
    Q_PROPERTY(bool selected READ isSelected WRITE setSelected)
    Q_PROPERTY(uint buttonTag READ buttonTag WRITE setButtonTag)
    Q_PROPERTY(QString localizable READ localizable WRITE setLocalizable)
    Q_PROPERTY(QString toolTipLocalizable READ toolTipLocalizable WRITE setToolTipLocalizable)
    Q_PROPERTY(QColor textColor MEMBER mTextColor)
    Q_PROPERTY(QColor alternateTextColor MEMBER mAlternateTextColor)
    Q_PROPERTY(QColor highlightColor MEMBER mHighlightColor)
    Q_PROPERTY(QColor mouseEnderColor MEMBER mMouseEnderColor)
    Q_PROPERTY(QColor selectedColor MEMBER mSelectedColor)
    Q_PROPERTY(QImage image MEMBER mImage)
    Q_PROPERTY(QImage alternateimage MEMBER mAlternateimage)

public:
    explicit KREditMenuButton(QWidget* parent = nullptr);

    bool isSelected() const { return mSelected; }
    // Stores the flag and shows the matching image, text colour, background and lines.
    virtual void setSelected(bool selected);
    uint buttonTag() const { return mButtonTag; }
    void setButtonTag(uint tag) { mButtonTag = tag; }
    QString localizable() const { return mLocalizable; }
    void setLocalizable(const QString& key) { mLocalizable = key; }
    QString toolTipLocalizable() const { return mToolTipLocalizable; }
    void setToolTipLocalizable(const QString& key) { mToolTipLocalizable = key; }
    KRLabel* titleLabel() const { return mTitleLabel; }

    // Applies the localised title and tooltip, clears hover and press, and deselects.
    virtual void awakeFromNib();

signals:
    void didClick(KREditMenuButton* button);

protected:
    // For a subclass that sets up the inner views from its own interface file.
    struct OwnInterfaceFile
    {
    };
    KREditMenuButton(QWidget* parent, OwnInterfaceFile);

    void updateBackground() override;
    void released() override;
    void applyTextColor(const QColor& color);

    void resizeEvent(QResizeEvent* event) override;

    QLabel* mIconImageView = nullptr;
    KRLabel* mTitleLabel = nullptr;
    // Shown while selected; none in the multi-line form.
    QFrame* mTopLine = nullptr;
    QFrame* mBottomLine = nullptr;

private:
    bool mSelected = false;
    uint mButtonTag = 0;
    QString mLocalizable;
    QString mToolTipLocalizable;
    QColor mTextColor;
    QColor mAlternateTextColor;
    QColor mHighlightColor;
    QColor mMouseEnderColor;
    QColor mSelectedColor;
    QImage mImage;
    QImage mAlternateimage;
};

// The multi-line form used by the standard inspector, from its own interface file: no lines, an
// optional corner radius.
class KREditMultiLineButton : public KREditMenuButton
{
    Q_OBJECT
    Q_PROPERTY(double cornerRadius READ cornerRadius WRITE setCornerRadius)

public:
    explicit KREditMultiLineButton(QWidget* parent = nullptr);

    double cornerRadius() const { return mCornerRadius; }
    void setCornerRadius(double radius) { mCornerRadius = radius; }
};
