#pragma once

#include "ScreenGrabber.h"

#include <QImage>
#include <QRegion>
#include <QWidget>

// The full-screen overlay of an area or window clip, over a picture of the desktop taken just
// before it opened (the screen under it stays still while the user chooses).
// Area (type 0): a drag spans the clip rectangle, shown darker with a white frame over a lightly
// darkened screen; on release a rectangle of at least 2 points each way is cut from the picture.
// Window (type 1): the front window under the mouse is lit, the windows that cover it stay dark;
// a click takes that window alone. Escape, a smaller drag or a click on no window end with nothing.
class KRClipSelectionView : public QWidget
{
    Q_OBJECT
public:
    enum class Type { Area = 0, Window = 1 };

    // desktop: the picture of the whole desktop; screenArea: the part of it this view covers, in
    // desktop pixels; windows: the desktop's windows front to back (window clips).
    KRClipSelectionView(Type type, const QImage& desktop, const QRect& screenArea, ScreenGrabber& grabber,
                        const QList<ScreenGrabber::WindowInfo>& windows, QWidget* parent = nullptr);

    Type type() const { return mType; }
    // In view coordinates.
    QRect clipRect() const { return mClipRect; }
    QRect highlightFrame() const { return mHighlightFrame; }
    QRegion clipPath() const { return mClipPath; }

signals:
    // Once: the picture taken, or a null picture for none.
    void selectionDidEnd(const QImage& picture);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Desktop pixels of a rectangle of the view, and back.
    QRect toDesktop(const QRect& rect) const;
    QRect fromDesktop(const QRect& rect) const;
    void selectWindowAt(const QPoint& point);
    void sendSelectionDidEnd(const QImage& picture);

    Type mType;
    QImage mDesktop;
    QRect mScreenArea;
    ScreenGrabber& mGrabber;
    QList<ScreenGrabber::WindowInfo> mWindows;
    QPoint mStart;
    bool mDragging = false;
    bool mEnded = false;
    QRect mClipRect;
    std::optional<ScreenGrabber::WindowInfo> mSelectedWindow;
    QRect mHighlightFrame;
    QRegion mClipPath;
};
