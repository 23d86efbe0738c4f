#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QList>
#include <QSizeF>

// Passes a PDF document on to its device as the writer writes it, putting the exact size of each
// page, in its order, into the page's media box that the writer wrote in whole points
// ("/MediaBox [0 0 595.000000 842.000000]"). The numbers are written into the room the writer's
// numbers took, padded with spaces, so every byte offset of the document stays as it was. Only the
// bytes that may still belong to a page's box wait; the rest reaches the device at once, so the
// document is never held whole.
class ExactPageSizeDevice : public QIODevice
{
public:
    // pageSizes in points; the device is opened for writing by its owner.
    ExactPageSizeDevice(QIODevice& target, QList<QSizeF> pageSizes);

    // Writes what waits. False when a page's box was not found, its numbers needed more room, or
    // the target refused bytes.
    bool finish();

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    // Puts the next page's exact size into the box of the page that starts at page (-1: not yet
    // arrived) when the box has arrived whole; false while it waits, or when it failed.
    bool patchPageAt(qsizetype page);
    void pass(qsizetype count);

    QIODevice& mTarget;
    QList<QSizeF> mPageSizes;
    qsizetype mNextPage = 0;
    QByteArray mWaiting;
    bool mFailed = false;
};
