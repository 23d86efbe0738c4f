#pragma once

#include <QString>

// The folder of one photo correction's files: a fresh folder of the image cache, made with the
// object and removed with its contents when the object goes. A job set keeps it until the photo's
// job is queued, so that the removal happens beside the next photo's correction, not before it.
class KRToolCorrectionFolder
{
public:
    KRToolCorrectionFolder();
    ~KRToolCorrectionFolder();
    KRToolCorrectionFolder(const KRToolCorrectionFolder&) = delete;
    KRToolCorrectionFolder& operator=(const KRToolCorrectionFolder&) = delete;

    // Empty when the folder could not be made.
    const QString& path() const { return mPath; }

private:
    QString mPath;
};
