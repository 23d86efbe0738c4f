#pragma once

#include <QColor>
#include <QWidget>

class KRDisableView;

// A button drawn as a rounded fill that follows the pointer and the enabled state. The subclass
// chooses the fill in updateBackground(), which runs on every hover, press and enable change;
// while disabled the cover view lies over the whole button. A release ends the press and calls
// released().
class KRHoverFillButton : public QWidget
{
    Q_OBJECT

public:
    bool isMouseEnderd() const { return mIsMouseEnderd; }
    bool isMouseClicked() const { return mIsMouseClicked; }
    // The fill painted now; transparent when none applies.
    QColor currentBackground() const { return mCurrentBackground; }
    KRDisableView* disableView() const { return mDisableView; }

protected:
    explicit KRHoverFillButton(QWidget* parent);

    virtual void updateBackground() = 0;
    virtual void released() = 0;
    void setCurrentBackground(const QColor& color);
    void clearPointerState();

    void changeEvent(QEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    KRDisableView* mDisableView = nullptr;
    double mCornerRadius = 0;

private:
    bool mIsMouseEnderd = false;
    bool mIsMouseClicked = false;
    QColor mCurrentBackground = Qt::transparent;
};
