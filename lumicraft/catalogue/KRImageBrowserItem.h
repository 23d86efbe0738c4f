#pragma once

#include <QDateTime>
#include <QImage>
#include <QString>

#include <optional>

// One thumbnail of an image browser: a file (kind 0) or an image in memory (kind 1), with its
// caption, tool tip and the catalogue object it stands for.
class KRImageBrowserItem
{
public:
    enum class Kind { path = 0, image = 1 };

    static KRImageBrowserItem initWithPath(const QString& path);
    static KRImageBrowserItem initWithPath(const QString& path, const QString& itemId);
    // An image item with a fresh seven-digit identifier.
    static KRImageBrowserItem initWithImage(const QImage& image);

    // What the browser view asks of an item.
    Kind representationType() const { return mKind; }
    // The path for a file item, the identifier for an image item.
    QString imageUID() const { return mKind == Kind::path ? mPath : mImageID.value_or(QString()); }
    // Both the title and the caption are the subtitle: an item without one shows no caption.
    std::optional<QString> imageTitle() const { return mSubtitle; }
    std::optional<QString> imageSubtitle() const { return mSubtitle; }

    const QString& path() const { return mPath; }
    void setPath(const QString& path) { mPath = path; }
    const QImage& image() const { return mImage; }
    void setImage(const QImage& image) { mImage = image; }
    const std::optional<QString>& imageID() const { return mImageID; }
    const std::optional<QString>& title() const { return mTitle; }
    void setTitle(const std::optional<QString>& title) { mTitle = title; }
    const std::optional<QString>& subtitle() const { return mSubtitle; }
    void setSubtitle(const std::optional<QString>& subtitle) { mSubtitle = subtitle; }
    const std::optional<QString>& itemId() const { return mItemId; }
    void setItemId(const std::optional<QString>& itemId) { mItemId = itemId; }
    bool isDirectory() const { return mIsDirectory; }
    void setIsDirectory(bool isDirectory) { mIsDirectory = isDirectory; }
    bool isDownloaded() const { return mIsDownloaded; }
    void setIsDownloaded(bool isDownloaded) { mIsDownloaded = isDownloaded; }
    const std::optional<QDateTime>& shootingDate() const { return mShootingDate; }
    void setShootingDate(const std::optional<QDateTime>& date) { mShootingDate = date; }

    // A random number in [low, high): draws below low are drawn again.
    static quint32 genRandom(quint32 low, quint32 high);

private:
    Kind mKind = Kind::path;
    QString mPath;
    QImage mImage;
    std::optional<QString> mImageID;
    std::optional<QString> mTitle;
    std::optional<QString> mSubtitle;
    std::optional<QString> mItemId;
    bool mIsDirectory = false;
    bool mIsDownloaded = false;
    std::optional<QDateTime> mShootingDate;
};
