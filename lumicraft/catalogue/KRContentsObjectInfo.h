#pragma once

#include "KRBaseContentsInfo.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

// One design, stamp or background of the catalogue: its file in the category's folder, its
// thumbnail in the type folder's "infofiles"/<category id>, and the papers it exists for.
class KRContentsObjectInfo : public KRBaseContentsInfo
{
public:
    enum ContentsType : quint64 { builtIn = 1, custom = 2, webService = 3 };

    // An empty record of contents type 1.
    KRContentsObjectInfo() = default;
    // The record of an object entry, held in the folder; none for a value that is not a non-empty object.
    static std::shared_ptr<KRContentsObjectInfo> initWithDictionary(const QJsonValue& dictionary, const QString& rootPath);

    void parseInfoDictionary(const QJsonObject& dictionary) override;
    QJsonObject dictionaryRepresentation() const override;
    // Takes over the mark, the later folder's file locations and the papers it adds.
    void updateObject(const KRContentsObjectInfo& other);

    // ---- Where things are. A name that is not one path component reads as missing (empty path).
    QString objectPath() const;
    // <type folder>/infofiles/<category id>/<thumbnail>.
    QString thumbnailPath() const;
    // <type folder>/infofiles/<category id>; empty without a root path.
    QString thumbnailFolder() const;
    // From the folder above the last "templates" component: <directory>/templates/<category id>.
    QString contentsGroupDirectoryPath() const;
    // From the last "templates" component: templates/<category id>.
    QString templateRootPath() const;
    bool isDownloaded() const;
    // One of its papers is a paper of the selected printer.
    bool canUseSelectedPrinter() const;

    const std::optional<QString>& fileName() const { return mFileName; }
    void setFileName(const std::optional<QString>& fileName) { mFileName = fileName; }
    const std::optional<QString>& thumbnail() const { return mThumbnail; }
    void setThumbnail(const std::optional<QString>& thumbnail) { mThumbnail = thumbnail; }
    const std::optional<QStringList>& paperSizeIds() const { return mPaperSizeIds; }
    void setPaperSizeIds(const std::optional<QStringList>& ids) { mPaperSizeIds = ids; }
    bool isNewContents() const { return mIsNewContents; }
    void setIsNewContents(bool isNew) { mIsNewContents = isNew; }
    quint64 contentsType() const { return mContentsType; }
    void setContentsType(quint64 type) { mContentsType = type; }
    const std::optional<QString>& rootPath() const { return mRootPath; }
    void setRootPath(const std::optional<QString>& rootPath) { mRootPath = rootPath; }

private:
    std::optional<QString> mFileName;
    std::optional<QString> mThumbnail;
    std::optional<QStringList> mPaperSizeIds;
    bool mIsNewContents = false;
    quint64 mContentsType = builtIn;
    std::optional<QString> mRootPath;
};
