#pragma once

#include "KRBaseContentsInfo.h"
#include "KRRecordLists.h"
#include "KRTemplatePaperSizeObject.h"
#include "KRTemplateRestrictionInfo.h"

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
    // none when either step fails.
    static std::shared_ptr<KRTemplateInfo> initWithTemplatePath(const QString& path);
    // Loads an unpacked folder (a project's page or base-data folder); none on failure.
    static std::shared_ptr<KRTemplateInfo> initWithDirectoryPath(const QString& folder);
    // Unpacks the archive into a new, empty folder named after the file's stem; the folder path on success.
    static std::optional<QString> expandTemplateFileWithPath(const QString& path);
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
    bool isDiscLabel() const { return m_function == 2; }
    bool isDiscCase() const { return m_function == 3; }
    bool isIndexPrint() const { return m_function == 4; }
    bool isPostcardAddress() const { return m_function == 5; }
    bool isCharacterNenga() const { return m_function == 6; }
    bool isIDCard() const { return m_function == 7; }
    bool isPhotoBook() const { return m_function == 8; }
    bool isIDPhoto() const { return m_function == 9; }
    bool isDiscModeTemplate() const { return m_function == 2 || m_function == 7; }

    // ---- Capabilities
    bool canAddImage() const;
    bool canAddStamp() const;
    bool canAddText() const;
    bool canSelectBackground() const;
    bool canAddShape() const;
    bool canEnableCardSelect() const { return m_function == 7; }
    bool canSelectFrameWidth() const;
    bool canSelectOrientation() const;
    bool canEditLayout() const;

    // ---- Changing the edited layout
    // Makes the layout of the paper size the edited one, carrying content over; NO without one.
    bool changeEditSize(const QString& paperSizeId);
    // Starts the edited layout afresh from the design's layout of the paper size.
    void setNewEditWithSizeSN(const std::optional<QString>& paperSizeId);
    // Rebuilds the edited layout in the orientation (0 portrait, 1 landscape).
    void changeOrientation(qint64 orientation);
    // Makes the new layout the edited one, carrying content over from the current edited layout.
    void updateEditPaperSizeObject(const std::shared_ptr<KRTemplatePaperSizeObject>& layout);
    // Carries the content of the source layout into the destination; the element records are shared.
    static void copyObjectToPaperSize(KRTemplatePaperSizeObject& destination, const KRTemplatePaperSizeObject& source);

    // ---- Fields
    const std::optional<QString>& templateId() const { return m_templateId; }
    void setTemplateId(const std::optional<QString>& templateId) { m_templateId = templateId; }
    qint64 version() const { return m_version; }
    void setVersion(qint64 version) { m_version = version; }
    const std::optional<QString>& thumbnail() const { return m_thumbnail; }
    void setThumbnail(const std::optional<QString>& thumbnail) { m_thumbnail = thumbnail; }
    bool update() const { return m_update; }
    void setUpdate(bool update) { m_update = update; }
    const std::optional<QString>& updateDatetime() const { return m_updateDatetime; }
    void setUpdateDatetime(const std::optional<QString>& datetime) { m_updateDatetime = datetime; }
    qint64 function() const { return m_function; }
    void setFunction(qint64 function) { m_function = function; }
    const std::optional<QJsonArray>& mediaTypeIds() const { return m_mediaTypeIds; }
    void setMediaTypeIds(const std::optional<QJsonArray>& ids) { m_mediaTypeIds = ids; }
    qint64 borderType() const { return m_borderType; }
    void setBorderType(qint64 borderType) { m_borderType = borderType; }
    const std::shared_ptr<KRTemplateRestrictionInfo>& restrictionInfo() const { return m_restrictionInfo; }
    void setRestrictionInfo(const std::shared_ptr<KRTemplateRestrictionInfo>& info) { m_restrictionInfo = info; }
    const std::shared_ptr<KRTemplatePaperSizeObject>& editedPaperSize() const { return m_editedPaperSize; }
    void setEditedPaperSize(const std::shared_ptr<KRTemplatePaperSizeObject>& layout) { m_editedPaperSize = layout; }
    const std::optional<KRRecordList<KRTemplatePaperSizeObject>>& paperSizeList() const { return m_paperSizeList; }
    void setPaperSizeList(const std::optional<KRRecordList<KRTemplatePaperSizeObject>>& list) { m_paperSizeList = list; }
    const std::optional<QString>& fileName() const { return m_fileName; }
    void setFileName(const std::optional<QString>& fileName) { m_fileName = fileName; }
    const std::optional<QString>& directory() const { return m_directory; }
    void setDirectory(const std::optional<QString>& directory) { m_directory = directory; }
    bool isProjectData() const { return m_isProjectData; }
    void setIsProjectData(bool isProjectData) { m_isProjectData = isProjectData; }
    bool isCreatedByVer3Orlater() const { return m_isCreatedByVer3Orlater; }
    void setIsCreatedByVer3Orlater(bool created) { m_isCreatedByVer3Orlater = created; }

protected:
    // Copies the fields of this record into a new record of the caller's class.
    void copyInto(KRTemplateInfo& copy) const;

private:
    std::optional<QString> m_templateId;
    qint64 m_version = 0;
    std::optional<QString> m_thumbnail;
    bool m_update = false;
    std::optional<QString> m_updateDatetime;
    qint64 m_function = 0;
    std::optional<QJsonArray> m_mediaTypeIds;
    qint64 m_borderType = 0;
    std::shared_ptr<KRTemplateRestrictionInfo> m_restrictionInfo;
    std::shared_ptr<KRTemplatePaperSizeObject> m_editedPaperSize;
    std::optional<KRRecordList<KRTemplatePaperSizeObject>> m_paperSizeList;
    std::optional<QString> m_fileName;
    std::optional<QString> m_directory;
    bool m_isProjectData = false;
    bool m_isCreatedByVer3Orlater = true;
};
