#include "KRTemplateInfo.h"

#include "KRJsonCoercion.h"
#include "KRPath.h"
#include "KRPrinterPaperQuery.h"
#include "KRSafePath.h"
#include "KRTemplateReports.h"
#include "KRTemplateUtility.h"
#include "KRUtil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>

namespace {

const QString infoFileName = QStringLiteral("_info.json");
constexpr qint64 supportedVersion = 3;
constexpr qint64 patternFileType = 1;
constexpr qint64 userImageType = 2;

// The file's name cut before its first "."; a name without a stem unpacks under a fixed prefix.
QString unpackPrefix(const QString& path)
{
    const QString stem = QFileInfo(path).fileName().section(QLatin1Char('.'), 0, 0);
    return stem.isEmpty() ? QStringLiteral("template") : stem;
}

std::optional<QString> presentPath(const QString& path)
{
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

}  // namespace

std::shared_ptr<KRTemplateInfo> KRTemplateInfo::initWithTemplatePath(const QString& path)
{
    const auto folder = expandTemplateFileWithPath(path);
    if (!folder)
        return nullptr;
    auto info = std::make_shared<KRTemplateInfo>();
    if (!info->loadWithDirectoryPath(*folder))
        return nullptr;
    info->m_fileName = QFileInfo(path).fileName();
    return info;
}

std::shared_ptr<KRTemplateInfo> KRTemplateInfo::initWithDirectoryPath(const QString& folder)
{
    auto info = std::make_shared<KRTemplateInfo>();
    return info->loadWithDirectoryPath(folder) ? info : nullptr;
}

std::optional<QString> KRTemplateInfo::expandTemplateFileWithPath(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    const QString folder = KRPath::makeUniqueTemporaryFolder(unpackPrefix(path));
    if (folder.isEmpty())
        return std::nullopt;
    if (!KRUtil::unzipFileAtPath(path, folder)) {
        KRPath::removeDirectoryWithPath(folder);
        return std::nullopt;
    }
    return folder;
}

bool KRTemplateInfo::loadWithDirectoryPath(const QString& folder)
{
    m_directory = folder;
    const QString infoPath = KRSafePath::childPath(folder, infoFileName);
    if (infoPath.isEmpty() || !QFileInfo(infoPath).isFile())
        return false;
    QFile file(infoPath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    if (!document.isObject())
        return false;
    return parseJsonData(document.object());
}

bool KRTemplateInfo::parseJsonData(const QJsonObject& dictionary)
{
    m_version = KRJsonCoercion::integerValue(dictionary.value(QStringLiteral("version")));
    if (m_version != supportedVersion)
        return false;
    m_templateId = KRJsonCoercion::stringValue(dictionary.value(QStringLiteral("id")));
    m_thumbnail = KRJsonCoercion::stringValue(dictionary.value(QStringLiteral("thumbnail")));
    m_update = KRJsonCoercion::boolValue(dictionary.value(QStringLiteral("update")));
    m_updateDatetime = KRJsonCoercion::stringValue(dictionary.value(QStringLiteral("updateDatetime")));
    m_function = KRTemplateUtility::convertFunctionWithStringValue(dictionary.value(QStringLiteral("function")));
    m_mediaTypeIds = KRJsonCoercion::arrayValue(dictionary.value(QStringLiteral("mediaTypeIdList")));
    m_borderType = KRTemplateUtility::convertBorderTypeWithIntegerValue(dictionary.value(QStringLiteral("borderType")));
    m_editedPaperSize = initWithDictionary<KRTemplatePaperSizeObject>(dictionary.value(QStringLiteral("editedPaperSize")));
    m_restrictionInfo = initWithDictionary<KRTemplateRestrictionInfo>(dictionary.value(QStringLiteral("restrictionInfo")));
    if (auto list = KRRecordLists::parse<KRTemplatePaperSizeObject>(dictionary.value(QStringLiteral("paperSizeList"))))
        m_paperSizeList = std::move(list);
    return true;
}

QJsonObject KRTemplateInfo::dictionaryRepresentation() const
{
    QJsonObject dictionary;
    KRJsonCoercion::insertIfPresent(dictionary, QStringLiteral("id"), m_templateId);
    dictionary.insert(QStringLiteral("version"), m_version);
    KRJsonCoercion::insertIfPresent(dictionary, QStringLiteral("thumbnail"), m_thumbnail);
    dictionary.insert(QStringLiteral("update"), m_update);
    KRJsonCoercion::insertIfPresent(dictionary, QStringLiteral("updateDatetime"), m_updateDatetime);
    dictionary.insert(QStringLiteral("function"), KRTemplateUtility::stringWithFunctionValue(m_function));
    KRJsonCoercion::insertIfPresent(dictionary, QStringLiteral("mediaTypeIdList"), m_mediaTypeIds);
    dictionary.insert(QStringLiteral("borderType"), KRTemplateUtility::integerWithBorderTypeValue(m_borderType));
    KRRecordLists::insertIfPresent(dictionary, QStringLiteral("editedPaperSize"), m_editedPaperSize);
    KRRecordLists::insertIfPresent(dictionary, QStringLiteral("restrictionInfo"), m_restrictionInfo);
    KRRecordLists::insertIfPresent(dictionary, QStringLiteral("paperSizeList"), m_paperSizeList);
    return dictionary;
}

std::shared_ptr<KRTemplateInfo> KRTemplateInfo::clone() const
{
    auto copy = std::make_shared<KRTemplateInfo>();
    copyInto(*copy);
    return copy;
}

void KRTemplateInfo::copyInto(KRTemplateInfo& copy) const
{
    copy.KRTemplateInfo::operator=(*this);
    copy.m_restrictionInfo = KRRecordLists::clone(m_restrictionInfo);
    copy.m_editedPaperSize = KRRecordLists::clone(m_editedPaperSize);
    copy.m_paperSizeList = KRRecordLists::clone(m_paperSizeList);
}

QStringList KRTemplateInfo::supportPaperSizeIDs() const
{
    QStringList identifiers;
    if (!m_paperSizeList)
        return identifiers;
    for (const auto& layout : *m_paperSizeList) {
        if (layout && layout->paperSizeId())
            identifiers.append(*layout->paperSizeId());
    }
    return identifiers;
}

std::shared_ptr<KRTemplatePaperSizeObject> KRTemplateInfo::paperSizeObjectWithID(const QString& paperSizeId) const
{
    auto find = [this](const QString& identifier) -> std::shared_ptr<KRTemplatePaperSizeObject> {
        if (!m_paperSizeList)
            return nullptr;
        for (const auto& layout : *m_paperSizeList) {
            if (layout && layout->paperSizeId() == identifier)
                return layout;
        }
        return nullptr;
    };
    if (paperSizeId == QStringLiteral("A5") && KRPrinterPaperQuery::shared().selectedPrinterIsA5Size10mmMargin()) {
        const auto marginLayout = find(QStringLiteral("5A"));
        if (!marginLayout)
            return nullptr;
        auto copy = marginLayout->clone();
        copy->setPaperSizeId(paperSizeId);
        return copy;
    }
    return find(paperSizeId);
}

void KRTemplateInfo::checkPhotosExist() const
{
    if (!m_editedPaperSize || !m_editedPaperSize->photos())
        return;
    for (const auto& photo : *m_editedPaperSize->photos()) {
        if (!photo)
            continue;
        if (!photo->imagePath() || !QFileInfo::exists(*photo->imagePath())) {
            KRTemplateReports::shared().addError(KRTemplateReports::photoMissingError);
            return;
        }
    }
}

std::optional<QString> KRTemplateInfo::backgroundImagePathWithPaperSizeObject(const KRTemplatePaperSizeObject& layout) const
{
    if (!layout.backgroundData() || !m_directory)
        return std::nullopt;
    const auto& name = layout.backgroundData()->backgroundImage();
    if (!name || name->isEmpty())
        return std::nullopt;
    // The background of a project page lives beside the page folders.
    const QString folder = m_isProjectData ? QFileInfo(*m_directory).path() : *m_directory;
    return presentPath(KRSafePath::childPath(folder, *name));
}

QImage KRTemplateInfo::backgroundImageWithPaperSizeObject(const KRTemplatePaperSizeObject& layout) const
{
    const auto path = backgroundImagePathWithPaperSizeObject(layout);
    if (!path || !QFileInfo(*path).isFile())
        return {};
    return QImage(*path);
}

std::optional<QString> KRTemplateInfo::backgroundPatternPathWithPaperSizeObject(const KRTemplatePaperSizeObject& layout) const
{
    if (!layout.backgroundData() || !layout.backgroundData()->backgroundPattern() || !m_directory)
        return std::nullopt;
    const auto& pattern = *layout.backgroundData()->backgroundPattern();
    std::optional<QString> name;
    if (pattern.type() == userImageType && pattern.customImage())
        name = pattern.customImage()->imageName();
    else if (pattern.type() == patternFileType)
        name = pattern.patternName();
    if (!name)
        return std::nullopt;
    return presentPath(KRSafePath::childPath(*m_directory, *name));
}

bool KRTemplateInfo::canAddImage() const
{
    if (m_function == 4 || m_function == 6)
        return false;
    return !m_restrictionInfo || m_restrictionInfo->canAddtionalPhoto();
}

bool KRTemplateInfo::canAddStamp() const
{
    if (m_function == 4 || m_function == 6)
        return false;
    return !m_restrictionInfo || m_restrictionInfo->canCliparts();
}

bool KRTemplateInfo::canAddText() const
{
    if (m_function == 4)
        return false;
    return !m_restrictionInfo || m_restrictionInfo->canMessages();
}

bool KRTemplateInfo::canSelectBackground() const
{
    if (m_function == 4 || m_function == 5 || m_function == 6)
        return false;
    return !m_restrictionInfo || m_restrictionInfo->canBackground();
}

bool KRTemplateInfo::canAddShape() const
{
    if (m_function == 4 || m_function == 6)
        return false;
    return !m_restrictionInfo || m_restrictionInfo->canShapes();
}

bool KRTemplateInfo::canSelectFrameWidth() const
{
    if (m_function == 9 || m_function == 7 || m_function == 4)
        return false;
    return m_editedPaperSize && m_editedPaperSize->hasImageFramesCount() > 0 && m_editedPaperSize->vergeData();
}

bool KRTemplateInfo::canSelectOrientation() const
{
    if (!m_templateId)
        return false;
    const QString& id = *m_templateId;
    return id == QStringLiteral("LA_SP") || id == QStringLiteral("LA_FL") || id.startsWith(QStringLiteral("IC"))
        || id.startsWith(QStringLiteral("LA_PL")) || id.startsWith(QStringLiteral("LA_DP"));
}

bool KRTemplateInfo::canEditLayout() const
{
    return m_function == 3 || canEnableCardSelect() || canSelectFrameWidth() || canSelectOrientation();
}

bool KRTemplateInfo::changeEditSize(const QString& paperSizeId)
{
    const auto layout = paperSizeObjectWithID(paperSizeId);
    if (!layout)
        return false;
    auto copy = layout->clone();
    if (!m_editedPaperSize)
        m_editedPaperSize = copy;
    else
        updateEditPaperSizeObject(copy);
    return true;
}

void KRTemplateInfo::setNewEditWithSizeSN(const std::optional<QString>& paperSizeId)
{
    if (!paperSizeId)
        return;
    m_editedPaperSize = nullptr;
    changeEditSize(*paperSizeId);
}

void KRTemplateInfo::changeOrientation(qint64 orientation)
{
    if (!m_editedPaperSize || !m_editedPaperSize->paperSizeId())
        return;
    const auto layout = paperSizeObjectWithID(*m_editedPaperSize->paperSizeId());
    if (!layout)
        return;
    auto rebuilt = layout->clone();
    copyObjectToPaperSize(*rebuilt, *m_editedPaperSize);
    rebuilt->changeOrientation(orientation);
    rebuilt->rotateObjectsCenter(*m_editedPaperSize, m_function);
    m_editedPaperSize = rebuilt;
}

void KRTemplateInfo::updateEditPaperSizeObject(const std::shared_ptr<KRTemplatePaperSizeObject>& layout)
{
    if (!layout)
        return;
    if (!m_editedPaperSize) {
        m_editedPaperSize = layout;
        return;
    }
    const KRTemplatePaperSizeObject& edited = *m_editedPaperSize;
    if (layout->imageFrames() && edited.imageFrames()) {
        for (const auto& frame : *layout->imageFrames()) {
            for (const auto& editedFrame : *edited.imageFrames()) {
                if (frame && editedFrame && editedFrame->index() == frame->index()) {
                    frame->setFitting(editedFrame->fitting());
                    break;
                }
            }
        }
    }
    copyObjectToPaperSize(*layout, edited);
    layout->changeOrientation(edited.orientation());
    layout->updateObjectsProperty(edited.applicationPaperSize());
    layout->fitFramePhotosToFrameWithType(0);
    m_editedPaperSize = layout;
}

void KRTemplateInfo::copyObjectToPaperSize(KRTemplatePaperSizeObject& destination, const KRTemplatePaperSizeObject& source)
{
    destination.resetObjects();
    if (destination.backgroundData())
        destination.backgroundData()->updateBackgroundData(source.backgroundData() ? *source.backgroundData()
                                                                                   : KRTemplateBackgroundData());
    destination.setPhotos(source.photos());
    destination.setCliparts(source.cliparts());
    destination.setMessages(source.messages());
    destination.setShapes(source.shapes());
    destination.setSender(source.sender());
    destination.setVergeData(source.vergeData());
    destination.setWorkData(source.workData());
}
