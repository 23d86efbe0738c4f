#pragma once

#include <QImage>
#include <QString>

#include <memory>

// One photo of the selected-photo list: a file path with an identity of its own (an upper-case
// UUID), which also names the photo once it is placed in a frame. A copy is a new photo entry.
class KRImageData
{
public:
    KRImageData();
    explicit KRImageData(const QString& imagePath);
    // Entries are held by reference; a copy is made only on purpose, with copy().
    KRImageData(const KRImageData&) = delete;
    KRImageData& operator=(const KRImageData&) = delete;

    // A new entry for the same file, with an identity of its own.
    std::shared_ptr<KRImageData> copy() const { return std::make_shared<KRImageData>(mImagePath); }

    const QString& imagePath() const { return mImagePath; }
    void setImagePath(const QString& imagePath) { mImagePath = imagePath; }
    const QString& imageID() const { return mImageID; }
    void setImageID(const QString& imageID) { mImageID = imageID; }
    // The file's first image, read now and not kept; null when the file cannot be read.
    QImage image() const;

private:
    QString mImagePath;
    QString mImageID;
};
