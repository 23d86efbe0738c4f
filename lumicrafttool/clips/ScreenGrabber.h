#pragma once

#include <QImage>
#include <QList>
#include <QRect>
#include <QString>

// What the screen clips need of the display: the whole desktop as it shows, the windows on it front
// to back, and one window's own picture. Coordinates are the desktop's, in device pixels, with
// the origin at the top left of the virtual desktop. Main thread.
class ScreenGrabber
{
public:
    // One window a user may pick: its display id, its name and its bounds on the desktop.
    struct WindowInfo
    {
        quint64 id = 0;
        QString name;
        QRect bounds;
    };

    virtual ~ScreenGrabber() = default;

    // Whether clips can be taken on this display; when not, unavailableReason() says why.
    virtual bool isAvailable() const = 0;
    virtual QString unavailableReason() const = 0;
    // Waits until the display has carried out what this process asked of it (a window hidden).
    virtual void flush() = 0;
    // The whole desktop, every screen; null when it cannot be read.
    virtual QImage grabScreen() = 0;
    // The mapped windows that have a name, front to back, without docks, the desktop and the
    // windows excluded (the tool's own).
    virtual QList<WindowInfo> windowList(const QList<quint64>& excluded) = 0;
    // The window alone, the parts other windows cover included (between beginWindowClip() and
    // endWindowClip()); null when it cannot be read.
    virtual QImage grabWindow(quint64 id) = 0;
    // A window clip is being chosen: from here until its end the display keeps each window's whole
    // picture, which costs every window's drawing something, so it is kept only that long.
    virtual void beginWindowClip() { }
    virtual void endWindowClip() { }
};
