#pragma once

#include <QString>

// Whether a program can reach the display of its toolkit platform, asked first thing in main():
// once the application object is made, a platform without its display ends the process with the
// toolkit's own abort.
//
// The platform is the one the command line's -platform names, else QT_QPA_PLATFORM (a list
// separated by ";", tried in order, so any entry that can serve will do), else the toolkit's
// choice, which serves on X11 or Wayland. xcb needs DISPLAY, the wayland platforms WAYLAND_DISPLAY
// (or WAYLAND_SOCKET, a connection the compositor hands to a program it starts); the others
// (offscreen, minimal, vnc, eglfs and the like) need no display variable.
class KRGraphicalSession
{
public:
    // Empty when the platform can reach its display; otherwise one line saying that Lumicraft needs a
    // graphical session and which variable is missing.
    static QString missingDisplay(int argc, const char* const* argv);
    // Writes that line on standard error and answers false when the display is missing.
    static bool isReachable(int argc, const char* const* argv);
};
