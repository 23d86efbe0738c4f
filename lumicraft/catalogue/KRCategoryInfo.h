#pragma once

#include "KRBaseContentsInfo.h"
#include "KRCategoryNameInfo.h"
#include "KRContentsObjectInfo.h"
#include "KRTemplateFunction.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <mutex>
#include <optional>

// One category of a content-type folder: a purpose (root) with its sub-categories, or a
// sub-category, holding the designs, stamps or backgrounds of one folder "<type folder>/<id>".
// Several folders' records of one id merge into one (updateCategory). The display name, icon and
// sample image are worked out on first read, from any thread, and kept.
class KRCategoryInfo : public KRBaseContentsInfo
{
public:
    enum CategoryType : quint64 { folder = 0, colorPalette = 1, userImages = 2 };

    KRCategoryInfo() = default;
    explicit KRCategoryInfo(const QString& categoryId)
        : mCategoryId(categoryId)
    {
    }
    ~KRCategoryInfo() override = default;
    KRCategoryInfo(const KRCategoryInfo&) = delete;
    KRCategoryInfo& operator=(const KRCategoryInfo&) = delete;

    // The category of a category object read from the type folder; none for a value that is not a
    // non-empty object, an id that is not one path component, or a country that is not served.
    template<class T = KRCategoryInfo>
    static std::shared_ptr<T> initWithDictionary(const QJsonValue& dictionary, const QString& rootPath)
    {
        if (!dictionary.isObject() || dictionary.toObject().isEmpty())
            return nullptr;
        auto record = std::make_shared<T>();
        record->parseInfoDictionary(dictionary.toObject(), rootPath);
        if (!record->hasSafeId() || !record->isSupportCountry())
            return nullptr;
        return record;
    }

    // Categories are parsed with the folder they come from.
    using KRBaseContentsInfo::parseInfoDictionary;
    virtual void parseInfoDictionary(const QJsonObject& dictionary, const QString& rootPath);
    QJsonObject dictionaryRepresentation() const override;
    // Merges the record of the same id from a later folder into this one.
    void updateCategory(const KRCategoryInfo& other);

    // ---- Lookups
    // The first object of this category, else of its direct children, with that file name.
    std::shared_ptr<KRContentsObjectInfo> objectWithFileName(const QString& fileName) const;
    QString categoryZipName() const { return mCategoryId.value_or(QString()) + QStringLiteral(".zip"); }
    // The paper short names of its objects, each once, in first-seen order.
    QStringList allPaperSNList() const;
    QList<std::shared_ptr<KRContentsObjectInfo>> availableObjectsWithSize(const QString& paperSizeSN) const;
    // Empty or absent countries serve every country; else the locale's country must be listed.
    bool isSupportCountry() const;
    // The folder of each name that joins the category: "infofiles"/<id>/<file>; empty when refused.
    QString iconPath() const;
    QString sampleImagePath() const;

    // ---- Availability with the selected printer (asked at the moment of choosing)
    bool isSelectedPrinterSupport() const;
    bool isSelectedPrinterSupportFunction() const;
    bool isSelectedPrinterSupportPapers() const;
    QStringList availablePaperSizesForCategory() const;

    // ---- Kept on first read
    // The name in the application's language, else the last English one, else none.
    virtual std::optional<QString> name() const;
    void setName(const std::optional<QString>& name);
    // The icon and the sample image; the question-mark image when the file does not read.
    QImage icon() const;
    QImage sampleImageData() const;

    // ---- Fields
    const std::optional<QString>& categoryId() const { return mCategoryId; }
    void setCategoryId(const std::optional<QString>& categoryId) { mCategoryId = categoryId; }
    KRTemplateFunction function() const { return mFunction; }
    void setFunction(KRTemplateFunction function) { mFunction = function; }
    qint64 priority() const { return mPriority; }
    void setPriority(qint64 priority) { mPriority = priority; }
    const std::optional<QStringList>& countries() const { return mCountries; }
    void setCountries(const std::optional<QStringList>& countries) { mCountries = countries; }
    const QList<std::shared_ptr<KRCategoryNameInfo>>& names() const { return mNames; }
    void setNames(const QList<std::shared_ptr<KRCategoryNameInfo>>& names) { mNames = names; }
    const std::optional<QString>& note() const { return mNote; }
    void setNote(const std::optional<QString>& note) { mNote = note; }
    const std::optional<QString>& thumbnail() const { return mThumbnail; }
    void setThumbnail(const std::optional<QString>& thumbnail) { mThumbnail = thumbnail; }
    const std::optional<QString>& sampleImage() const { return mSampleImage; }
    void setSampleImage(const std::optional<QString>& sampleImage) { mSampleImage = sampleImage; }
    bool isRoot() const { return mIsRoot; }
    void setIsRoot(bool isRoot) { mIsRoot = isRoot; }
    const std::optional<QStringList>& subids() const { return mSubids; }
    void setSubids(const std::optional<QStringList>& subids) { mSubids = subids; }
    bool isNewContents() const { return mIsNewContents; }
    void setIsNewContents(bool isNew) { mIsNewContents = isNew; }
    const QList<std::shared_ptr<KRContentsObjectInfo>>& objects() const { return mObjects; }
    void setObjects(const QList<std::shared_ptr<KRContentsObjectInfo>>& objects) { mObjects = objects; }
    const std::optional<QString>& contentsRootPath() const { return mContentsRootPath; }
    void setContentsRootPath(const std::optional<QString>& path) { mContentsRootPath = path; }
    quint64 categoryType() const { return mCategoryType; }
    void setCategoryType(quint64 type) { mCategoryType = type; }
    const std::optional<QList<std::shared_ptr<KRCategoryInfo>>>& children() const { return mChildren; }
    void setChildren(const std::optional<QList<std::shared_ptr<KRCategoryInfo>>>& children) { mChildren = children; }
    const QString& languageCode() const { return mLanguageCode; }
    void setLanguageCode(const QString& code) { mLanguageCode = code; }

    // The names of an array of name objects; empty ones and non-objects are left out.
    static QList<std::shared_ptr<KRCategoryNameInfo>> convertNamsWithArray(const QJsonValue& array);
    // The objects of an array of object entries, held in <contents root>/<id>.
    QList<std::shared_ptr<KRContentsObjectInfo>> convertObjectsWithArray(const QJsonValue& array) const;
    // The image shown for a missing icon.
    static QImage noneIcon();

protected:
    bool hasSafeId() const;
    // The name found among the names, without the kept one.
    std::optional<QString> displayNameFromNames() const;

private:
    QString infoFilePath(const std::optional<QString>& fileName) const;
    QImage keptImage(std::optional<QImage>& kept, const QString& path) const;

    std::optional<QString> mCategoryId;
    KRTemplateFunction mFunction = KRTemplateFunction::layout;
    qint64 mPriority = 0;
    std::optional<QStringList> mCountries;
    QList<std::shared_ptr<KRCategoryNameInfo>> mNames;
    std::optional<QString> mNote;
    std::optional<QString> mThumbnail;
    std::optional<QString> mSampleImage;
    bool mIsRoot = false;
    std::optional<QStringList> mSubids;
    bool mIsNewContents = false;
    QList<std::shared_ptr<KRContentsObjectInfo>> mObjects;
    std::optional<QString> mContentsRootPath;
    quint64 mCategoryType = folder;
    std::optional<QList<std::shared_ptr<KRCategoryInfo>>> mChildren;
    QString mLanguageCode;

    mutable std::mutex mKeptLock;
    mutable std::optional<QString> mName;
    mutable std::optional<QImage> mIcon;
    mutable std::optional<QImage> mSampleImageData;
};
