#pragma once

// Saving a widget's picture in a picture program.

#include "PictureProgram.h"

#include <QWidget>

// Shows the widget, lets it settle and saves its picture at path; says what it wrote.
inline bool savePicture(QWidget& widget, const QString& path)
{
    widget.show();
    settlePicture();
    const bool saved = widget.grab().save(path);
    std::printf("%s %s\n", saved ? "wrote" : "could not write", qPrintable(path));
    return saved;
}
