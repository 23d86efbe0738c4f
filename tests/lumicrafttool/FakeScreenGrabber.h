#pragma once

#include "ScreenGrabber.h"

#include <QMap>

// A display of the tests' making: a desktop picture, windows front to back and their own pictures.
class FakeScreenGrabber : public ScreenGrabber
{
public:
    bool isAvailable() const override { return unavailable.isEmpty(); }
    QString unavailableReason() const override { return unavailable; }
    void flush() override { }
    QImage grabScreen() override { return desktop; }
    QList<WindowInfo> windowList(const QList<quint64>&) override { return windows; }
    QImage grabWindow(quint64 id) override { return windowPictures.value(id); }

    QString unavailable;
    QImage desktop;
    QList<WindowInfo> windows;
    QMap<quint64, QImage> windowPictures;
};
