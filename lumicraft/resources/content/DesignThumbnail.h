#pragma once

#include <QImage>
#include <QString>

// The catalogue picture of a design, as the edit page shows it: the design is read from the folder
// its archive is packed from (the unpacked archive: its "_info.json" and pictures) on the paper
// (short name), its frames hold the photo file, fitted as the edit page fits the photos a user
// chooses, and the page the edit page would build is drawn by its own drawing, then scaled to
// height pixels with a soft shadow. Null when the design cannot be read on that paper. Needs the
// page layer's services installed (KRPagesStartup) and the main thread.
QImage designThumbnail(const QString& designFolder, const QString& paperSizeId, const QString& photo, int height);
