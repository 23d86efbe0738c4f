#pragma once

#include <QImage>
#include <QWidget>

// An image view that can turn its picture about its centre: the picture is fitted into the view
// (aspect kept) and drawn turned by frameCenterRotation() degrees, clockwise on screen. Without a
// picture it draws nothing, so what the interface file shows behind it stays.
class KRRotatedImageView : public QWidget
{
    Q_OBJECT

public:
    explicit KRRotatedImageView(QWidget* parent = nullptr);

    const QImage& image() const { return mImage; }
    void setImage(const QImage& image);
    double frameCenterRotation() const { return mRotation; }
    void setFrameCenterRotation(double degrees);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage mImage;
    double mRotation = 0;
};
