#pragma once

#include <QtGlobal>

// The progress of a download sheet. An update run counts bytes against the total size of its
// items; a file download gives each file an equal share of 100, filled in proportion to its
// announced length, or by 1 per data report when the server announces none. The value never passes
// the maximum.
class KRTemplateDownloadProgress
{
public:
    static KRTemplateDownloadProgress forUpdate(double totalBytes);
    static KRTemplateDownloadProgress forFiles(qint64 fileCount);

    // A new file's response: its announced length, or -1 (or 0) when unknown.
    void didReceiveResponse(qint64 expectedLength);
    void didReceiveDataOfLength(qint64 length);
    void finish() { mValue = mMaximum; }

    double value() const { return mValue; }
    double maximum() const { return mMaximum; }
    // The value as a share of the maximum, 0..1 (0 for an empty maximum).
    double fraction() const { return mMaximum > 0 ? mValue / mMaximum : 0; }

private:
    KRTemplateDownloadProgress(bool byFiles, double maximum, qint64 fileCount);

    bool mByFiles;
    double mMaximum;
    qint64 mFileCount;
    double mValue = 0;
    qint64 mCurrentDownloadFileSize = 0;  // bytes, 0 when unknown
};
