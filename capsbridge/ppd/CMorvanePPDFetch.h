#pragma once

#include <cups/cups.h>

#include <ctime>
#include <string>

// One fetch of a queue's PPD from CUPS into a file of its own, in a new private folder (mode 0700,
// a fresh name, as mkdtemp makes one) inside the folder it is given. The folder and all in it are
// removed when the object goes.
//
// The print library writes what the server sends without looking at what its writes answer, so a
// full disc would leave a file cut short that reads as a smaller PPD or none. It is therefore handed
// a pipe (a FIFO in the private folder) instead of the file: the bytes are copied from the pipe to
// the file here, and a write that fails is kept as the reason. For a local server whose PPD the user
// may read, the library puts a link to that PPD in the FIFO's place: nothing is copied, and the link
// is the path to open.
class CMorvanePPDFetch
{
public:
    explicit CMorvanePPDFetch(const std::string& folder);
    ~CMorvanePPDFetch();
    CMorvanePPDFetch(const CMorvanePPDFetch&) = delete;
    CMorvanePPDFetch& operator=(const CMorvanePPDFetch&) = delete;

    // Asks CUPS for the queue's PPD as cupsGetPPD3 does (IO modificationTime: the time of the copy
    // already held, 0 for none; the server's time on HTTP_STATUS_OK). HTTP_STATUS_OK: the PPD is at
    // path(); HTTP_STATUS_NOT_MODIFIED: the copy held is current. Whatever it answers, a non-zero
    // error() means the PPD could not be kept: then the answer says nothing.
    http_status_t fetch(const std::string& queueName, time_t* modificationTime);
    // The path to open after HTTP_STATUS_OK.
    const std::string& path() const { return mOpenPath; }
    // The errno of making the folder, the pipe or the file, or of writing the file; 0 when none.
    int error() const { return mError; }

private:
    // Copies the pipe's bytes to the file until every writer has closed it; answers the errno of
    // the first failed read or write, 0 when none. After a failed write the pipe is still read to
    // its end, so the library's writes never wait.
    static int copyToEnd(int pipe, int file);
    http_status_t fetchThroughPipe(const std::string& queueName, time_t* modificationTime, int file);

    std::string mFolder;
    std::string mPipePath;
    std::string mFilePath;
    std::string mOpenPath;
    int mError = 0;
};
