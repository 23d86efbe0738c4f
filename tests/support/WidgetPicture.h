#pragma once

// Saving a widget's picture in a picture program.

#include "PictureProgram.h"

#include <QEventLoop>
#include <QTimer>
#include <QWidget>

// Saves the widget's picture at path as it is drawn now; says what it wrote.
inline bool saveGrab(QWidget* widget, const QString& path)
{
    const bool saved = widget && widget->grab().save(path);
    std::printf("%s %s\n", saved ? "wrote" : "could not write", qPrintable(path));
    return saved;
}

// Shows the widget, lets it settle and saves its picture at path; says what it wrote.
inline bool savePicture(QWidget& widget, const QString& path)
{
    widget.show();
    settlePicture();
    return saveGrab(&widget, path);
}

// Lets the main queue run for a while (delayed layout, animations, timers), then saves the widget's
// picture at path; says what it wrote.
inline bool savePictureAfterPause(QWidget* widget, const QString& path, int milliseconds = 300)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
    return saveGrab(widget, path);
}
