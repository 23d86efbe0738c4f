#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QList>
#include <QSizeF>

#include <memory>

class PdfDictionary;
class PdfStreamDataEnd;
struct PdfToken;

// Passes a PDF document on to its device as the writer writes it, putting the exact size of each
// page, in its order, into the page's media box that the writer wrote in whole points
// ("/MediaBox [0 0 595.000000 842.000000]"). The numbers are written into the room the writer's
// numbers took, padded with spaces, so every byte offset of the document stays as it was.
//
// A page's box is looked for only in the dictionary of a page object: the device follows the
// document's syntax and passes over the data of each stream (a picture's bytes may read like
// anything) to the end its dictionary gives, by its length or, where the length is written after
// the data, by the end its filter's format marks. Only an object's dictionary waits until it is
// whole; everything else reaches the device at once, so the document is never held whole.
class ExactPageSizeDevice : public QIODevice
{
public:
    // pageSizes in points; the device is opened for writing by its owner.
    ExactPageSizeDevice(QIODevice& target, QList<QSizeF> pageSizes);
    ~ExactPageSizeDevice() override;

    // Writes what waits. False when the document holds another number of pages, a page's numbers
    // needed more room, a stream's end could not be found, or the target refused bytes;
    // errorString() then says which (the target's own words when it refused bytes).
    bool finish();

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    // Reads what has arrived, passing on what is read unless a dictionary is still open.
    void read();
    // False while the token needs bytes that have not arrived.
    bool readToken(const PdfToken& token);
    bool startStreamData(const PdfToken& keyword);
    void readStreamData();
    // Passes on those of bytes that are the passing stream's data; answers how many.
    qsizetype passStreamData(QByteArrayView bytes);
    // The dictionary from mDictionaryStart to end has arrived whole.
    void readDictionary(qsizetype end);
    void putPageSize(const PdfDictionary& dictionary);
    void pass(qsizetype count);
    void fail(const QString& reason);

    QIODevice& mTarget;
    QList<QSizeF> mPageSizes;
    qsizetype mNextPage = 0;
    QByteArray mHeld;              // what arrived and has not been passed on
    qsizetype mRead = 0;           // how much of mHeld has been read
    int mDictionaryDepth = 0;      // of the dictionaries open at mRead
    qsizetype mDictionaryStart = 0;  // in mHeld, of the outermost open dictionary
    // The end of the stream the dictionary just read describes, if a stream follows it.
    std::unique_ptr<PdfStreamDataEnd> mStreamAfterDictionary;
    // The end of the stream whose data is passing; null outside stream data.
    std::unique_ptr<PdfStreamDataEnd> mStreamData;
    bool mFailed = false;
};
