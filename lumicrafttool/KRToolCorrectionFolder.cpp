/*
 * Ties a uniquely named directory to an object's lifetime; the path is stored only once the
 * directory exists.
 */
#include "KRToolCorrectionFolder.h"

#include "KRPath.h"

#include <QDir>
#include <QUuid>

KRToolCorrectionFolder::KRToolCorrectionFolder()
{
    const QString path = KRPath::imageCacheDirectory() + QLatin1Char('/') + QUuid::createUuid().toString(QUuid::WithoutBraces);
    if (QDir().mkpath(path))
        mPath = path;
}

KRToolCorrectionFolder::~KRToolCorrectionFolder()
{
    // An empty path means nothing was made, so nothing is removed.
    if (!mPath.isEmpty())
        KRPath::removeDirectoryWithPath(mPath);
}
