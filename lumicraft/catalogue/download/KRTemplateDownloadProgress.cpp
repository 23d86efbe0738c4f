/*
 * Advances a progress value either by received bytes or by equal shares per file, held within the
 * maximum that the two factories set.
 */
#include "KRTemplateDownloadProgress.h"

#include <algorithm>

namespace {
constexpr double fileDownloadMaximum = 100;
}

// A file count below 1 becomes 1, because the step divides by it.
KRTemplateDownloadProgress::KRTemplateDownloadProgress(bool byFiles, double maximum, qint64 fileCount)
    : mByFiles(byFiles)
    , mMaximum(maximum)
    , mFileCount(std::max<qint64>(fileCount, 1))
{
}

KRTemplateDownloadProgress KRTemplateDownloadProgress::forUpdate(double totalBytes)
{
    return KRTemplateDownloadProgress(false, std::max(totalBytes, 0.0), 1);
}

KRTemplateDownloadProgress KRTemplateDownloadProgress::forFiles(qint64 fileCount)
{
    return KRTemplateDownloadProgress(true, fileDownloadMaximum, fileCount);
}

void KRTemplateDownloadProgress::didReceiveResponse(qint64 expectedLength)
{
    mCurrentDownloadFileSize = std::max<qint64>(expectedLength, 0);
}

void KRTemplateDownloadProgress::didReceiveDataOfLength(qint64 length)
{
    double step = double(length);
    // With 4 files each share is 25, so 200 bytes of a 1000-byte file add 100 / 4 * 200 / 1000 =
    // 5.
    if (mByFiles)
        step = mCurrentDownloadFileSize > 0 ? mMaximum / double(mFileCount) * double(length) / double(mCurrentDownloadFileSize) : 1;
    mValue = std::min(mValue + step, mMaximum);
}
