#pragma once

#include "KRBaseContentsInfo.h"
#include "KRBorderType.h"
#include "KRRecordLists.h"
#include "KRTemplateFunction.h"
#include "KRTemplatePaperSizeObject.h"
#include "KRTemplateRestrictionInfo.h"
#include "KRTemporaryFolder.h"

#include <QImage>
#include <QJsonArray>
#include <QString>

#include <memory>
#include <optional>

// One design: a template from the catalogue or one page of a project. It owns one layout per paper
// size and the layout being edited, and is read from and written to an "_info.json" of version 3.
class KRTemplateInfo : public KRBaseContentsInfo
{
public:
    KRTemplateInfo() = default;

    // ---- Making and loading
    // Unpacks the template file into a fresh folder under the private temporary root and loads it;
    // none when either step fails, and then the folder is gone. The design and its copies hold the
    // folder: it is removed once the last of them is gone.
    static std::shared_ptr<KRTemplateInfo> initWithTemplatePath(const QString& path);
    // Loads an unpacked folder (a project's page or base-data folder); none on failure.
    static std::shared_ptr<KRTemplateInfo> initWithDirectoryPath(const QString& folder);
    // Unpacks the archive into a new, empty folder named after the file's stem; null on failure (and
    // then nothing is left).
    static std::shared_ptr<const KRTemporaryFolder> expandTemplateFileWithPath(const QString& path);
    // Reads "_info.json" of the folder (the folder becomes `directory` even when loading fails).
    bool loadWithDirectoryPath(const QString& folder);
    // The version 3 reader of the top-level dictionary.
    virtual bool parseJsonData(const QJsonObject& dictionary);

    // ---- Writing and copying
    QJsonObject dictionaryRepresentation() const override;
    // A copy of the same class with copies of its layouts and restriction record.
    virtual std::shared_ptr<KRTemplateInfo> clone() const;

    // ---- Lookups
    QStringList supportPaperSizeIDs() const;
    // The layout of the paper size. Asked for "A5" while the selected printer prints A5 with a 10 mm
    // margin, it is a copy of the "5A" layout named "A5" (none without one).
    std::shared_ptr<KRTemplatePaperSizeObject> paperSizeObjectWithID(const QString& paperSizeId) const;
    // Reports error 10001 for the first photo of the edited layout whose file is missing.
    void checkPhotosExist() const;
    // The background image of the layout: beside the page folders for a project page, else in
    // `directory`; a null image when there is none or the name is refused.
    QImage backgroundImageWithPaperSizeObject(const KRTemplatePaperSizeObject& layout) const;
    std::optional<QString> backgroundImagePathWithPaperSizeObject(const KRTemplatePaperSizeObject& layout) const;
    // The pattern file or user image of the layout's background in `directory`; none for a colour.
    std::optional<QString> backgroundPatternPathWithPaperSizeObject(const KRTemplatePaperSizeObject& layout) const;

    // ---- Purpose
    bool isDiscLabel() const { return mFunction == KRTemplateFunction::discLabel; }
    bool isDiscCase() const { return mFunction == KRTemplateFunction::discCase; }
    bool isIndexPrint() const { return mFunction == KRTemplateFunction::indexPrint; }
    bool isPostcardAddress() const { return mFunction == KRTemplateFunction::postcardAddress; }
    bool isCharacterNenga() const { return mFunction == KRTemplateFunction::characterNenga; }
    bool isIDCard() const { return mFunction == KRTemplateFunction::idCard; }
    bool isPhotoBook() const { return mFunction == KRTemplateFunction::photoBook; }
    bool isIDPhoto() const { return mFunction == KRTemplateFunction::idPhoto; }
    bool isDiscModeTemplate() const { return isDiscLabel() || isIDCard(); }

    // ---- Capabilities
    bool canAddImage() const;
    bool canAddStamp() const;
    bool canAddText() const;
    bool canSelectBackground() const;
    bool canAddShape() const;
    bool canEnableCardSelect() const { return isIDCard(); }
    bool canSelectFrameWidth() const;
    bool canSelectOrientation() const;
    bool canEditLayout() const;

    // ---- Changing the edited layout
    // Makes the layout of the paper size the edited one, carrying content over; NO without one.
    bool changeEditSize(const QString& paperSizeId);
    // Starts the edited layout afresh from the design's layout of the paper size.
    void setNewEditWithSizeSN(const std::optional<QString>& paperSizeId);
    // Rebuilds the edited layout in the orientation (0 portrait, 1 landscape).
    void changeOrientation(KROrientation orientation);
    // Makes the new layout the edited one, carrying content over from the current edited layout.
    void updateEditPaperSizeObject(const std::shared_ptr<KRTemplatePaperSizeObject>& layout);
    // Carries the content of the source layout into the destination; the element records are shared.
    static void copyObjectToPaperSize(KRTemplatePaperSizeObject& destination, const KRTemplatePaperSizeObject& source);

    // ---- Fields
    const std::optional<QString>& templateId() const { return mTemplateId; }
    void setTemplateId(const std::optional<QString>& templateId) { mTemplateId = templateId; }
    qint64 version() const { return mVersion; }
    void setVersion(qint64 version) { mVersion = version; }
    const std::optional<QString>& thumbnail() const { return mThumbnail; }
    void setThumbnail(const std::optional<QString>& thumbnail) { mThumbnail = thumbnail; }
    bool update() const { return mUpdate; }
    void setUpdate(bool update) { mUpdate = update; }
    const std::optional<QString>& updateDatetime() const { return mUpdateDatetime; }
    void setUpdateDatetime(const std::optional<QString>& datetime) { mUpdateDatetime = datetime; }
    KRTemplateFunction function() const { return mFunction; }
    void setFunction(KRTemplateFunction function) { mFunction = function; }
    const std::optional<QJsonArray>& mediaTypeIds() const { return mMediaTypeIds; }
    void setMediaTypeIds(const std::optional<QJsonArray>& ids) { mMediaTypeIds = ids; }
    KRBorderType borderType() const { return mBorderType; }
    void setBorderType(KRBorderType borderType) { mBorderType = borderType; }
    const std::shared_ptr<KRTemplateRestrictionInfo>& restrictionInfo() const { return mRestrictionInfo; }
    void setRestrictionInfo(const std::shared_ptr<KRTemplateRestrictionInfo>& info) { mRestrictionInfo = info; }
    const std::shared_ptr<KRTemplatePaperSizeObject>& editedPaperSize() const { return mEditedPaperSize; }
    void setEditedPaperSize(const std::shared_ptr<KRTemplatePaperSizeObject>& layout) { mEditedPaperSize = layout; }
    const std::optional<KRRecordList<KRTemplatePaperSizeObject>>& paperSizeList() const { return mPaperSizeList; }
    void setPaperSizeList(const std::optional<KRRecordList<KRTemplatePaperSizeObject>>& list) { mPaperSizeList = list; }
    const std::optional<QString>& fileName() const { return mFileName; }
    void setFileName(const std::optional<QString>& fileName) { mFileName = fileName; }
    const std::optional<QString>& directory() const { return mDirectory; }
    void setDirectory(const std::optional<QString>& directory) { mDirectory = directory; }
    // The temporary folder `directory` lies in, held while this record or a copy of it lives; null
    // for a folder the record does not keep alive.
    const std::shared_ptr<const KRTemporaryFolder>& unpackedFolder() const { return mUnpackedFolder; }
    void setUnpackedFolder(const std::shared_ptr<const KRTemporaryFolder>& folder) { mUnpackedFolder = folder; }
    bool isProjectData() const { return mIsProjectData; }
    void setIsProjectData(bool isProjectData) { mIsProjectData = isProjectData; }
    bool isCreatedByVer3Orlater() const { return mIsCreatedByVer3Orlater; }
    void setIsCreatedByVer3Orlater(bool created) { mIsCreatedByVer3Orlater = created; }

protected:
    // Copies the fields of this record into a new record of the caller's class.
    void copyInto(KRTemplateInfo& copy) const;

private:
    std::optional<QString> mTemplateId;
    qint64 mVersion = 0;
    std::optional<QString> mThumbnail;
    bool mUpdate = false;
    std::optional<QString> mUpdateDatetime;
    KRTemplateFunction mFunction = KRTemplateFunction::layout;
    std::optional<QJsonArray> mMediaTypeIds;
    KRBorderType mBorderType = KRBorderType::either;
    std::shared_ptr<KRTemplateRestrictionInfo> mRestrictionInfo;
    std::shared_ptr<KRTemplatePaperSizeObject> mEditedPaperSize;
    std::optional<KRRecordList<KRTemplatePaperSizeObject>> mPaperSizeList;
    std::optional<QString> mFileName;
    std::optional<QString> mDirectory;
    std::shared_ptr<const KRTemporaryFolder> mUnpackedFolder;  // shared by the copies
    bool mIsProjectData = false;
    bool mIsCreatedByVer3Orlater = true;
};
