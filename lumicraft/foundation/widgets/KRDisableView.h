#pragma once

#include <QColor>
#include <QWidget>

// The overlay shown over a disabled composite control: it swallows every mouse, key, gesture and
// wheel event and paints backColor at alpha percent (opaque when alpha is 0).
class KRDisableView : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QColor backColor READ backColor WRITE setBackColor)
    Q_PROPERTY(double alpha READ alpha WRITE setAlpha)

public:
    explicit KRDisableView(QWidget* parent = nullptr);

    QColor backColor() const { return mBackColor; }
    void setBackColor(const QColor& color);
    double alpha() const { return mAlpha; }
    void setAlpha(double alpha);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QColor mBackColor = Qt::white;
    double mAlpha = 0;
};
