#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QIcon>

// The frame drawn around an icon button: shown or not, its width in points and its colour.
struct KRCustomIconButtonBezel
{
    bool isShow = false;
    qreal width = 0.5;
    QColor color = QColor(142, 142, 147);
};

// The square icon button of the quick-print tool's window and clip view: a filled background whose
// colour follows the state (disabled, mouse over, enabled), an image placed by its position, an
// optional title and an optional frame. The mouse-over state counts only while the button is
// enabled, and is cleared whenever the button is enabled or disabled.
class KRCustomIconButton : public QAbstractButton
{
    Q_OBJECT
public:
    // Where the image sits against the title.
    enum class ImagePosition { NoImage, ImageOnly, ImageLeft, ImageRight, ImageAbove, ImageBelow };

    explicit KRCustomIconButton(QWidget* parent = nullptr);

    // ---- Colours
    QColor enableTitleColor() const { return mEnableTitleColor; }
    void setEnableTitleColor(const QColor& color);
    QColor disableTitleColor() const { return mDisableTitleColor; }
    void setDisableTitleColor(const QColor& color);
    QColor mouseEnterdTitleColor() const { return mMouseEnterdTitleColor; }
    void setMouseEnterdTitleColor(const QColor& color);
    QColor enableBackgroundColor() const { return mEnableBackgroundColor; }
    void setEnableBackgroundColor(const QColor& color);
    QColor disableBackgroundColor() const { return mDisableBackgroundColor; }
    void setDisableBackgroundColor(const QColor& color);
    QColor mouseEnterdBackgroundColor() const { return mMouseEnterdBackgroundColor; }
    void setMouseEnterdBackgroundColor(const QColor& color);
    // The colour of red, green and blue in 0..255 and alpha in 0..1.
    static QColor colorWithR(int red, int green, int blue, qreal alpha);

    // ---- Shape
    qreal cornerRadius() const { return mCornerRadius; }
    void setCornerRadius(qreal radius);
    const KRCustomIconButtonBezel& bezel() const { return mBezel; }
    void setBezelShown(bool isShow);
    ImagePosition imagePosition() const { return mImagePosition; }
    void setImagePosition(ImagePosition position);
    qreal titleFontSize() const { return mTitleFontSize; }
    void setTitleWithAttribut(const QString& title, qreal fontSize);

    // ---- State
    bool isMouseInside() const { return mIsMouseInside; }
    // Forgets the mouse and redraws.
    void resetStatus();
    // The background and title colours of the present state.
    QColor currentBackgroundColor() const;
    QColor currentTitleColor() const;

    // Where the image goes in the frame, by its position: image only inset by 15 on every side,
    // beside the title by 5, above or below the title in the top or bottom part; empty for none.
    static QRectF imageFrame(ImagePosition position, const QRectF& frame);
    // Where a title of the height goes: the bottom third under an image above, else centred.
    static QRectF titleFrame(ImagePosition position, const QRectF& frame, qreal titleHeight);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QFont titleFont() const;
    void setColor(QColor& field, const QColor& color);

    QColor mEnableTitleColor;
    QColor mDisableTitleColor;
    QColor mMouseEnterdTitleColor;
    QColor mEnableBackgroundColor;
    QColor mDisableBackgroundColor;
    QColor mMouseEnterdBackgroundColor;
    qreal mCornerRadius = 0;
    KRCustomIconButtonBezel mBezel;
    ImagePosition mImagePosition = ImagePosition::ImageOnly;
    qreal mTitleFontSize;
    bool mIsMouseInside = false;
};
