#include "KRToolSettingManager.h"

#include "KRContentsCategoryInfo.h"
#include "KRPath.h"
#include "KRPrinterManager.h"
#include "KRUserDefaults.h"
#include "KRUsersFolder.h"
#include "WNPropertyListSerialization.h"
#include "WNWriteTarget.h"

#include <QFileInfo>

namespace {

const QString kSettingFileName = QStringLiteral("com.varnel.toolsetting.plist");
const std::array<QString, 3> kSetKeys
    = {QStringLiteral("PhotoSettingInfo"), QStringLiteral("DocumentSettingInfo"), QStringLiteral("ClipSettingInfo")};

// What a default set chooses, by SDK value.
struct DefaultSetting
{
    int64_t paperSize;
    int64_t mediaType;
    int64_t quality;
    bool withMargins;
    KROrientation orientation;
    bool isEditLumicraft;
};

constexpr std::array<DefaultSetting, 3> kDefaults = {{
    {70, 65, 2, false, KROrientation::landscape, false},  // Photo: "LB", photo media, borderless, landscape
    {1, 0, 1, true, KROrientation::portrait, false},      // Document: "A4", plain paper, with margins, portrait
    {1, 0, 1, true, KROrientation::portrait, true},       // Clip: as Document, handed to the main program
}};

}  // namespace

KRToolSettingManager& KRToolSettingManager::sharedManager()
{
    static KRToolSettingManager manager(KRPrinterManager::sharedManager(),
                                        KRPath::userLumicraftPath() + QLatin1Char('/') + kSettingFileName,
                                        KRPath::templatePath() + QStringLiteral("/templates"));
    return manager;
}

KRToolSettingManager::KRToolSettingManager(KRPrinterManager& printers, const QString& settingFilePath,
                                           const QString& templatesFolder)
    : mPrinters(printers)
    , mSettingFilePath(settingFilePath)
    , mSupportPaperSizes(loadSupportPaperSize(templatesFolder))
{
    loadSetting();
}

QStringList KRToolSettingManager::loadSupportPaperSize(const QString& templatesFolder)
{
    const auto folder = KRContentsCategoryInfo::initWithRootPath(templatesFolder);
    if (!folder)
        return {};
    QStringList sizes;
    for (const auto& category : folder->categories()) {
        if (category->categoryId() != QStringLiteral("LA_SP"))
            continue;
        const auto design = category->objectWithFileName(QStringLiteral("LA_SP.lcpx"));
        if (design && design->paperSizeIds())
            sizes = *design->paperSizeIds();
    }
    return sizes;
}

void KRToolSettingManager::loadSetting()
{
    const bool exists = QFileInfo::exists(mSettingFilePath);
    const QVariant file = exists ? WNPropertyListSerialization::propertyListWithContentsOfFile(mSettingFilePath) : QVariant();
    if (file.typeId() != QMetaType::QVariantMap) {
        // A file that does not read (or is no dictionary) is kept aside, as the main program keeps
        // its settings, and the defaults take its place. A folder or another item that is not a
        // file stays where it is, and the defaults are not written over it.
        if (exists && !WNWriteTarget::refusal(mSettingFilePath))
            KRUserDefaults::moveCorruptFileAside(mSettingFilePath);
        for (Group group : {Group::Photo, Group::Document, Group::Clip})
            setSettingInfo(group, defaultSettingWithGroup(group));
        saveSetting();
        return;
    }
    const QVariantMap sets = file.toMap();
    for (size_t i = 0; i < kSetKeys.size(); ++i) {
        const QVariant set = sets.value(kSetKeys[i]);
        mSets[i] = KRToolSettingInfo::initWithDictionary(
            set.typeId() == QMetaType::QVariantMap ? std::optional(set.toMap()) : std::nullopt, mPrinters);
    }
}

KRToolSettingInfo KRToolSettingManager::defaultSettingWithGroup(Group group)
{
    if (!mPrinters.selectedPrinterInfo() && !mPrinters.selectablePrinterList().isEmpty())
        mPrinters.selectPrinterWithName(mPrinters.selectablePrinterList().first()->queueName(), true);
    const DefaultSetting& defaults = kDefaults[index(group)];
    KRToolSettingInfo set(mSupportPaperSizes);
    set.setIsEditLumicraft(defaults.isEditLumicraft);
    const auto& selected = mPrinters.selectedPrinterInfo();
    if (!selected)
        return set;
    // The margins first, as they decide the papers offered; then each value is chosen from the list
    // the manager offers at that moment and selected, which settles the choices that depend on it.
    mPrinters.selectMargin(defaults.withMargins);
    if (const auto paperSize = settingDataWithList(mPrinters.selectedPrinterInfo()->paperSizes(), defaults.paperSize))
        mPrinters.selectPaperSize(paperSize->value());
    if (const auto mediaType = settingDataWithList(mPrinters.selectedPrinterInfo()->mediaTypes(), defaults.mediaType))
        mPrinters.selectMediaType(mediaType->value());
    if (const auto quality = settingDataWithList(mPrinters.selectedPrinterInfo()->printQualities(), defaults.quality))
        mPrinters.selectPrintQuality(quality->value());
    mPrinters.selectOrientation(defaults.orientation);
    set.setPrinterInfo(mPrinters.selectedPrinterInfo()->clone(), mPrinters);
    return set;
}

bool KRToolSettingManager::saveSetting() const
{
    QVariantMap file;
    for (size_t i = 0; i < kSetKeys.size(); ++i)
        file.insert(kSetKeys[i], mSets[i].dictionaryRepresentation());
    KRUsersFolder::make(QFileInfo(mSettingFilePath).absolutePath());
    return WNPropertyListSerialization::writePropertyList(file, mSettingFilePath, WNPropertyListSerialization::Format::Xml);
}

std::optional<QorSettingData> KRToolSettingManager::settingDataWithList(const KRPrinterInfo::Choices& list, int64_t value)
{
    if (!list || list->isEmpty())
        return std::nullopt;
    for (const QorSettingData& choice : *list) {
        if (choice.value() == value)
            return choice;
    }
    return list->first();
}
