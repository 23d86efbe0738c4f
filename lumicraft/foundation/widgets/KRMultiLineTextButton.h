#pragma once

#include <QColor>
#include <QWidget>

class KRDisableView;
class KRMinimumLineSpaceLabel;

// A button with a multi-line label and a hover colour; didClick() follows a release while enabled.
// Its background is highlightColor while enabled and hovered (when set), else backgroundColor. Its
// inner views come from the interface file named after its class.
class KRMultiLineTextButton : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(uint buttonTag READ buttonTag WRITE setButtonTag)
    Q_PROPERTY(QString localizable MEMBER mLocalizable)
    Q_PROPERTY(QString toolTipLocalizable MEMBER mToolTipLocalizable)
    Q_PROPERTY(QColor textColor MEMBER mTextColor)
    Q_PROPERTY(QColor backgroundColor MEMBER mBackgroundColor)
    Q_PROPERTY(QColor highlightColor MEMBER mHighlightColor)
    Q_PROPERTY(double cornerRadius MEMBER mCornerRadius)

public:
    explicit KRMultiLineTextButton(QWidget* parent = nullptr);

    uint buttonTag() const { return mButtonTag; }
    void setButtonTag(uint tag) { mButtonTag = tag; }
    bool isMouseEnderd() const { return mIsMouseEnderd; }
    QColor currentBackground() const { return mCurrentBackground; }
    KRMinimumLineSpaceLabel* titleLabel() const { return mTitleLabel; }

    // Applies the localised title and tooltip and the text colour.
    void awakeFromNib();

signals:
    void didClick(KRMultiLineTextButton* button);

protected:
    void changeEvent(QEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void updateBackground();

    KRMinimumLineSpaceLabel* mTitleLabel = nullptr;
    KRDisableView* mDisableView = nullptr;
    uint mButtonTag = 0;
    bool mIsMouseEnderd = false;
    QString mLocalizable;
    QString mToolTipLocalizable;
    QColor mTextColor;
    QColor mBackgroundColor;
    QColor mHighlightColor;
    double mCornerRadius = 0;
    QColor mCurrentBackground = Qt::transparent;
};
