#pragma once

#include "ScreenGrabber.h"

#include <memory>

struct _XDisplay;

// The screen grabber of an X11 display (the one DISPLAY names), on a connection of its own. The
// window list comes from the window manager's stacking list, or, without a window manager, from
// the root window's children; a window's own picture comes from the Composite extension, which
// keeps every top-level window's contents off screen while a window clip is chosen. Without
// Composite a window's picture is cut from the desktop (covered parts then show what covers them).
// In a Wayland session the X display is only a compatibility server (XWayland) that sees the windows
// of X programs alone, not the screen as it shows: the grabber is then unavailable.
class X11ScreenGrabber : public ScreenGrabber
{
public:
    X11ScreenGrabber();
    ~X11ScreenGrabber() override;
    X11ScreenGrabber(const X11ScreenGrabber&) = delete;
    X11ScreenGrabber& operator=(const X11ScreenGrabber&) = delete;

    bool isAvailable() const override { return mDisplay != nullptr; }
    QString unavailableReason() const override;
    void flush() override;
    QImage grabScreen() override;
    QList<WindowInfo> windowList(const QList<quint64>& excluded) override;
    QImage grabWindow(quint64 id) override;
    void beginWindowClip() override;
    void endWindowClip() override;

    bool hasComposite() const { return mHasComposite; }
    // XDG_SESSION_TYPE is "wayland" or WAYLAND_DISPLAY is set.
    static bool isWaylandSession();

private:
    QList<unsigned long> stackingBottomToTop() const;
    QString windowName(unsigned long window) const;
    bool isDockOrDesktop(unsigned long window) const;
    // The window's own area on the desktop; empty when it is not mapped.
    QRect boundsOf(unsigned long window) const;
    // The root's child that holds the window (its frame under a window manager).
    unsigned long topLevelOf(unsigned long window) const;
    // Asks the window and all windows inside it to draw themselves again (Expose events).
    void exposeWithSubwindows(unsigned long window) const;

    _XDisplay* mDisplay = nullptr;
    unsigned long mRoot = 0;
    bool mHasComposite = false;
    bool mRedirected = false;
};
