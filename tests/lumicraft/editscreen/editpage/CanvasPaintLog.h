#pragma once

// What paints while a drag goes over the edit page's canvas, for the tests and the benchmark: each
// widget that paints (and its class), the area of the canvas repainted, and the classes of the
// widgets below the canvas that repainted part of the canvas's place. Install it as an event filter
// of the application.

#include <QEvent>
#include <QPaintEvent>
#include <QStringList>
#include <QWidget>

class CanvasPaintLog : public QObject
{
public:
    explicit CanvasPaintLog(QWidget* canvas) : mCanvas(canvas) {}

    void clear()
    {
        painted.clear();
        paintedClasses.clear();
        canvasArea = 0;
        paintedBelowCanvas.clear();
    }

    QList<QWidget*> painted;
    QStringList paintedClasses;
    double canvasArea = 0;
    QStringList paintedBelowCanvas;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            const QRegion region = static_cast<QPaintEvent*>(event)->region();
            painted << widget;
            paintedClasses << QString::fromLatin1(widget->metaObject()->className());
            const QRect place(widget->mapFromGlobal(mCanvas->mapToGlobal(QPoint())), mCanvas->size());
            if (widget != mCanvas && widget->isAncestorOf(mCanvas) && region.intersects(place))
                paintedBelowCanvas << paintedClasses.last();
            if (widget == mCanvas) {
                for (const QRect& rect : region)
                    canvasArea += double(rect.width()) * rect.height();
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* mCanvas;
};
