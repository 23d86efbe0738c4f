/*
 * Holds the settings of a print as item keys with text values, built from the choices in a
 * printer's PPD, and carries them to and from the print session objects. updateDataManager
 * rebuilds the state in a fixed order: options, their current choices, paper geometry, settings,
 * allowed ranges, size rectangles and lastly the print objects. syncDataToPMObjects then turns the
 * settings into orientation, copies, paper and PPD choices, and syncPMObjectsToData reads them
 * back. Both go through the conversion table for PPD items, so a key the table does not know never
 * reaches the print settings.
 */
#include "CQORAPDataManager.h"

#include "CMorvaneDataRange.h"
#include "CMorvanePPDFileType.h"
#include "CMorvanePPDOptionManager.h"
#include "CMorvanePPDPageSize.h"
#include "CMorvanePPDPageSizeManager.h"
#include "CMorvanePaperSizeDataManager.h"
#include "CMorvaneResult.h"
#include "CQORAPConvertManager.h"
#include "CQORAPDataManagerSystem.h"
#include "CQORAPSystem.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>

namespace {

const char* const kPaperSource = "KRIJ_PSrc";
const char* const kPaperSize = "KRIJ_Size";
const char* const kBorderedSource = "2";
const char* const kBorderlessSource = "3";

// Numbers go through "%lf" text, as the geometry dictionary keeps them.
double throughText(double value)
{
    char text[64];
    // "%lf" keeps six decimals, so 595.2755906 comes back as 595.275591. Values compared with
    // these rectangles need the same rounding.
    std::snprintf(text, sizeof text, "%lf", value);
    return std::strtod(text, nullptr);
}

long settingIntegerOf(const std::string& text)
{
    // Reads leading digits in base 10; text without a number gives 0, which lies outside the
    // accepted copies and orientations.
    return std::strtol(text.c_str(), nullptr, 10);
}

}  // namespace

CQORAPDataManager::CQORAPDataManager(CQORAPDataManagerSystem& system)
    : mDataManagerSystemP(system)
{
}

CQORAPDataManager::~CQORAPDataManager()
{
    releasePMObjects();
}

const CQORAPConvertManager& CQORAPDataManager::convertManager() const
{
    return mDataManagerSystemP.getSystem().getConvertManager();
}

// Rebuilds all state for the current PPD. The order matters: each step reads members or choices
// filled by earlier ones, and the steps for settings and ranges use the option manager without a
// null check. The first failure skips the remaining steps and is returned, but members already
// replaced keep their new content.
int CQORAPDataManager::updateDataManager()
{
    std::map<std::string, std::string> choices;
    int status = setupPPDOptionManager();
    if (status == CMorvaneResult::kSuccess)
        status = setupDataValueManager(choices);
    if (status == CMorvaneResult::kSuccess)
        status = setupPaperSizeDataManager();
    if (status == CMorvaneResult::kSuccess)
        status = setupDataDictinary(choices);
    if (status == CMorvaneResult::kSuccess)
        status = setupAllDataRangeDictionary();
    if (status == CMorvaneResult::kSuccess)
        status = setupDataRangeDictionary();
    if (status == CMorvaneResult::kSuccess)
        status = setupPaperSizeInfoDictionary();
    if (status == CMorvaneResult::kSuccess)
        status = setupPMObjects();
    return status;
}

int CQORAPDataManager::setupPPDOptionManager()
{
    // Without a PPD the manager stays empty but not null, so the later steps run over no options
    // and only the fixed entries remain.
    auto manager = std::make_shared<CMorvanePPDOptionManager>();
    const auto file = mDataManagerSystemP.ppdFileType();
    if (file && file->ppdOptionManager())
        manager->addPPDOptions(file->ppdOptionManager()->allOptions(), nullptr);
    mPPDOptionManagerP = manager;
    return CMorvaneResult::kSuccess;
}

int CQORAPDataManager::setupDataValueManager(std::map<std::string, std::string>& choices)
{
    for (const auto& option : mPPDOptionManagerP->ppdOptions()) {
        // A marked choice wins. Without one, InputSlot and MediaType take the first choice listed,
        // and other options, or those two with an empty list, take the PPD's default.
        std::string value = option->markedChoice();
        if (value.empty()) {
            const bool takesFirst = option->keyword() == "InputSlot" || option->keyword() == "MediaType";
            value = takesFirst && !option->choices().empty() ? option->choices().front()->choice() : option->defaultChoice();
        }
        // An empty default is stored as well; it matters only if the table has an entry for it.
        choices[option->keyword()] = value;
    }
    return CMorvaneResult::kSuccess;
}

int CQORAPDataManager::setupPaperSizeDataManager()
{
    // Filled before it is stored, so a failure leaves the previous manager in place.
    auto manager = std::make_shared<CMorvanePaperSizeDataManager>();
    if (const auto file = mDataManagerSystemP.ppdFileType()) {
        const int status = manager->setupDataWithPPDFileType(*file);
        if (status != CMorvaneResult::kSuccess)
            return status;
    }
    mPaperSizeDataManagerP = manager;
    return CMorvaneResult::kSuccess;
}

int CQORAPDataManager::setupDataDictinary(const std::map<std::string, std::string>& choices)
{
    std::map<std::string, std::string> settings;
    for (const auto& option : mPPDOptionManagerP->ppdOptions()) {
        const auto found = choices.find(option->keyword());
        if (found == choices.end())
            continue;
        for (const auto& [itemKey, value] : convertManager().krijItemKeysAndValues(option->keyword(), found->second))
            settings[itemKey] = value;
    }
    // Set after the table's values, so these three override any entry of the same name.
    settings["Orientation"] = "1";
    settings["Copies"] = "1";
    settings["Margins"] = "1";
    mDataDictionary = std::move(settings);
    return CMorvaneResult::kSuccess;
}

int CQORAPDataManager::setupAllDataRangeDictionary()
{
    std::map<std::string, std::vector<std::string>> ranges;
    for (const auto& option : mPPDOptionManagerP->ppdOptions()) {
        const std::vector<std::string> choices = CMorvaneDataRange(*option).allDataRange();
        // An option can carry several item keys, and each gets its own list of values from the
        // same choices.
        for (const std::string& itemKey : convertManager().krijItemKeyFromPPDOption(option->keyword()))
            ranges[itemKey] = convertManager().krijItemValuesForDataRange(itemKey, option->keyword(), choices);
    }
    // Margins has no PPD option behind it here, so its two values are fixed. Copies and
    // Orientation get no list, as isContainAllRange checks them as numbers.
    ranges["Margins"] = {"1", "2"};
    mAllDataRangeDictionary = std::move(ranges);
    return CMorvaneResult::kSuccess;
}

int CQORAPDataManager::setupDataRangeDictionary()
{
    // Both lists exist from the start, so a printer without borderless sizes has an empty list for
    // "3" rather than none.
    std::map<std::string, std::vector<std::string>> sizes{{kBorderedSource, {}}, {kBorderlessSource, {}}};
    if (const auto option = mPPDOptionManagerP->ppdOptionForKeyword("PageSize")) {
        for (const std::string& choice : option->choiceKeywords()) {
            const auto entry = convertManager().krijItemKeysAndValues("PageSize", choice);
            const std::string* source = entry.find(kPaperSource);
            const std::string* size = entry.find(kPaperSize);
            if (!source || !size)
                continue;
            // Every source other than "2" is filed under "3". A size offered by two choices of one
            // group appears twice.
            sizes[*source == kBorderedSource ? kBorderedSource : kBorderlessSource].push_back(*size);
        }
    }
    mDataRangeDictionary = std::move(sizes);
    return CMorvaneResult::kSuccess;
}

int CQORAPDataManager::setupPaperSizeInfoDictionary()
{
    std::map<std::string, PaperSizeInfo> infos;
    if (const auto option = mPPDOptionManagerP->ppdOptionForKeyword("PageSize")) {
        for (const std::string& choice : option->choiceKeywords()) {
            // Choices whose table entry lacks a size or a source have no key and get no
            // rectangles.
            const auto key = convertManager().krijPageSizeKey(choice);
            if (!key)
                continue;
            PaperSizeInfo info;
            // Needs setupPaperSizeDataManager to have run, since the pointer is used without a
            // check.
            if (const auto size = mPaperSizeDataManagerP->ppdPageSizeForPageSize(choice)) {
                const CMorvaneRect& paper = size->paperSize().standardizedPaperRect();
                const CMorvaneRect& page = size->paperSize().standardizedPageRect();
                // Both arrays use the order top, left, bottom, right, and the index must mean the
                // same edge in the stored rectangles.
                const double paperEdges[4] = {paper.top, paper.left, paper.bottom, paper.right};
                const double pageEdges[4] = {page.top, page.left, page.bottom, page.right};
                for (int edge = 0; edge < 4; ++edge) {
                    info.applicationPaperRect[edge] = throughText(paperEdges[edge]);
                    info.applicationPageRect[edge] = throughText(pageEdges[edge]);
                }
            }
            // Choices with the same size and source share a key, and the last one replaces the
            // earlier ones.
            infos[*key] = info;
        }
    }
    mPaperSizeInfoDictionary = std::move(infos);
    return CMorvaneResult::kSuccess;
}

int CQORAPDataManager::setupPMObjects()
{
    // Drops the objects of an earlier run, which would otherwise leak when the pointers are
    // overwritten.
    releasePMObjects();
    mPrintSession = QorPrintSessionCreate();
    mPageFormat = QorPageFormatCreate();
    mPrintSettings = QorPrintSettingsCreate();
    // All three or none: if one cannot be created, the others are released, so the sync methods
    // never see a partial set.
    if (!mPrintSession || !mPageFormat || !mPrintSettings) {
        releasePMObjects();
        return CMorvaneResult::kPrintObjects;
    }
    // Each step runs only if the one before it succeeded. The defaults come first, so that the
    // queue and resolution set below are not replaced by them. A failure from here on keeps the
    // objects and returns the status.
    int status = QorPrintSessionDefaultPageFormat(mPrintSession, mPageFormat);
    if (status == QOR_PS_OK)
        status = QorPrintSessionDefaultPrintSettings(mPrintSession, mPrintSettings);
    if (status == QOR_PS_OK)
        status = QorPrintSessionSetCurrentPrinter(mPrintSession,
                                                  mDataManagerSystemP.getSystem().getPrinterID().value_or("").c_str());
    // 360 dots per inch in both directions, whatever the defaults held.
    if (status == QOR_PS_OK)
        status = QorPrintSettingsSetResolution(mPrintSettings, 360.0, 360.0);
    return status;
}

void CQORAPDataManager::releasePMObjects()
{
    QorPrintObjectRelease(mPrintSession);
    QorPrintObjectRelease(mPageFormat);
    QorPrintObjectRelease(mPrintSettings);
    // Cleared because this runs again from setupPMObjects and the destructor; stale pointers would
    // be released a second time.
    mPrintSession = nullptr;
    mPageFormat = nullptr;
    mPrintSettings = nullptr;
}

std::optional<std::string> CQORAPDataManager::getData(const std::string& key) const
{
    const auto found = mDataDictionary.find(key);
    if (found == mDataDictionary.end())
        return std::nullopt;
    return found->second;
}

// Follows the key to its option, the option to the PPD's default choice, and that choice back to
// the key's value. A break at any link gives none. The result comes from the PPD, not from the
// current settings.
std::optional<std::string> CQORAPDataManager::getDefaultData(const std::string& key) const
{
    const auto optionKeyword = convertManager().ppdOptionKeyFromKRIJItemKey(key);
    if (!optionKeyword)
        return std::nullopt;
    const auto option = mPPDOptionManagerP ? mPPDOptionManagerP->ppdOptionForKeyword(*optionKeyword) : nullptr;
    if (!option)
        return std::nullopt;
    return convertManager().krijItemValueFromPPDOptionAndChoice(*optionKeyword, key, option->defaultChoice());
}

int CQORAPDataManager::getRange(const std::string& key, std::vector<std::string>& range) const
{
    // Only the paper size has a range that depends on another setting; other keys are refused and
    // leave the range untouched.
    if (key != kPaperSize)
        return CMorvaneResult::kBadArgument;
    range.clear();
    const auto source = getData(kPaperSource);
    if (!source)
        return CMorvaneResult::kSuccess;
    // The answer follows the current source: with "3" set it lists the borderless sizes. No
    // source, or one without a list, gives an empty range and still success.
    const auto found = mDataRangeDictionary.find(*source);
    if (found != mDataRangeDictionary.end())
        range = found->second;
    return CMorvaneResult::kSuccess;
}

std::vector<std::string> CQORAPDataManager::getAllRange(const std::string& key) const
{
    const auto found = mAllDataRangeDictionary.find(key);
    return found == mAllDataRangeDictionary.end() ? std::vector<std::string>() : found->second;
}

bool CQORAPDataManager::isContainAllRange(const std::string& key, const std::string& value) const
{
    if (key == "Copies") {
        // Checked as a number from 1 to 9999, the range the print settings accept, so no list of
        // 9999 texts is needed.
        const long copies = settingIntegerOf(value);
        return copies >= 1 && copies <= 9999;
    }
    if (key == "Orientation") {
        const long orientation = settingIntegerOf(value);
        return orientation == 1 || orientation == 2;
    }
    // Checked against the current source only, so when both change, the source has to be set
    // before the size is tested.
    if (key == kPaperSize) {
        std::vector<std::string> sizes;
        getRange(key, sizes);
        return std::find(sizes.begin(), sizes.end(), value) != sizes.end();
    }
    const std::vector<std::string> allowed = getAllRange(key);
    // A key without a list allows nothing.
    return std::find(allowed.begin(), allowed.end(), value) != allowed.end();
}

std::vector<std::string> CQORAPDataManager::ppdPageSizeNames() const
{
    const auto manager = mPaperSizeDataManagerP ? mPaperSizeDataManagerP->pageSizeManager() : nullptr;
    return manager ? manager->ppdPageSizeNames() : std::vector<std::string>();
}

// Writes the paper for the current source and size. Neither value selects a page size alone, so
// they are looked up as a pair. The caller must have checked that the settings and page format
// exist.
void CQORAPDataManager::syncPaperSize()
{
    const auto choice = convertManager().pageSizeChoice(getData(kPaperSource).value_or(""), getData(kPaperSize).value_or(""),
                                                        ppdPageSizeNames());
    if (!choice)
        return;  // no page size for the pair: the PPD's default stays
    // The same choice goes out under two keys, "PageSize" and "media", which have to stay in step.
    QorPrintSettingsSetValue(mPrintSettings, "PageSize", choice->c_str(), 1);
    QorPrintSettingsSetValue(mPrintSettings, "media", choice->c_str(), 1);
    if (QorPaper* paper = createPMPaperWithPageSizePPDOptionAndChoice(*choice)) {
        QorPageFormatSetPaper(mPageFormat, paper);
        // The created paper carries a reference owned here, given back once the page format has
        // received it.
        QorPrintObjectRelease(paper);
    }
}

int CQORAPDataManager::syncDataToPMObjects()
{
    // An empty dictionary means the settings were never built, as setupDataDictinary always adds
    // three entries.
    if (mDataDictionary.empty())
        return CMorvaneResult::kCannotCreate;
    if (!mPrintSettings || !mPageFormat)
        return CMorvaneResult::kSuccess;
    bool paperDone = false;
    std::set<std::string> optionsWritten;
    for (const auto& [key, value] : mDataDictionary) {
        if (key == kPaperSource || key == kPaperSize) {
            // Source and size are separate keys but one paper, so whichever comes first writes
            // both and the other is skipped.
            if (!paperDone)
                syncPaperSize();
            paperDone = true;
        } else if (key == "Orientation") {
            if (QorPageFormatSetOrientation(mPageFormat, int(settingIntegerOf(value)), 0) != QOR_PS_OK)
                break;
        } else if (key == "Copies") {
            if (QorPrintSettingsSetCopies(mPrintSettings, uint32_t(settingIntegerOf(value)), 0) != QOR_PS_OK)
                break;
        } else if (key == "Margins") {
            // Margins has no counterpart in the print objects.
            continue;
        } else {
            const auto option = convertManager().ppdOptionKeyFromKRIJItemKey(key);
            // A second item key of an option already written (the media name key) adds nothing.
            if (!option || !optionsWritten.insert(*option).second)
                continue;
            // Two-sided mode is a field of its own in the settings, so it is set in addition to
            // the PPD option written below.
            if (key == "KRIJ_DSPr")
                QorPrintSettingsSetDuplex(mPrintSettings, uint32_t(settingIntegerOf(value)));
            // KRIJ_FdSo is matched only among choices this PPD offers, as the first match in the
            // table may belong to another printer. Other keys take the table's first match.
            const auto choice = key == "KRIJ_FdSo"
                ? convertManager().choiceKeyFromKRIJItemKeyValueAndPPDChoices(key, value, ppdCnoicesWithKRIJItemKey(key))
                : convertManager().choiceKeyFromKRIJItemKeyAndValue(key, value);
            if (!choice)
                continue;  // no choice for the value: the option keeps the PPD's default
            if (QorPrintSettingsSetValue(mPrintSettings, option->c_str(), choice->c_str(), 0) != QOR_PS_OK)
                break;
        }
    }
    return CMorvaneResult::kSuccess;
}

int CQORAPDataManager::syncPMObjectsToData()
{
    if (!mPrintSettings || !mPageFormat)
        return CMorvaneResult::kSuccess;
    bool paperDone = false;
    // The keys are a copy, so setData can change the dictionary during the loop. Only keys already
    // present are read back; nothing new is looked for.
    for (const std::string& key : getAvailableOptions()) {
        if (key == "Orientation") {
            int orientation = 0;
            if (QorPageFormatGetOrientation(mPageFormat, &orientation) != QOR_PS_OK)
                break;
            setData(key, std::to_string(unsigned(orientation)));
        } else if (key == "Copies") {
            uint32_t copies = 0;
            if (QorPrintSettingsGetCopies(mPrintSettings, &copies) != QOR_PS_OK)
                break;
            setData(key, std::to_string(copies));
        } else if ((key == kPaperSource || key == kPaperSize) && !paperDone) {
            paperDone = true;
            const char* pageSize = QorPrintSettingsGetValue(mPrintSettings, "PageSize");
            // Without a PageSize choice in the settings, this step leaves source and size as they
            // were.
            if (!pageSize)
                continue;
            const auto entry = convertManager().krijItemKeysAndValues("PageSize", pageSize);
            if (const std::string* source = entry.find(kPaperSource))
                setData(kPaperSource, *source);
            if (const std::string* size = entry.find(kPaperSize))
                setData(kPaperSize, *size);
        } else if (key == "Margins") {
            continue;
        } else {
            const auto option = convertManager().ppdOptionKeyFromKRIJItemKey(key);
            const char* choice = option ? QorPrintSettingsGetValue(mPrintSettings, option->c_str()) : nullptr;
            // An option that is not set, or a choice the table cannot translate, leaves the old
            // value in the dictionary.
            if (!choice)
                continue;
            if (const auto value = convertManager().krijItemValueFromPPDOptionAndChoice(*option, key, choice))
                setData(key, *value);
        }
    }
    return CMorvaneResult::kSuccess;
}

std::vector<std::string> CQORAPDataManager::ppdCnoicesWithKRIJItemKey(const std::string& itemKey) const
{
    const auto optionKeyword = convertManager().ppdOptionKeyFromKRIJItemKey(itemKey);
    const auto option = optionKeyword && mPPDOptionManagerP ? mPPDOptionManagerP->ppdOptionForKeyword(*optionKeyword) : nullptr;
    // Empty when the key has no option in the table or the PPD lacks that option, in which case
    // syncDataToPMObjects finds no choice and writes none.
    return option ? option->choiceKeywords() : std::vector<std::string>();
}

std::vector<std::string> CQORAPDataManager::getAvailableOptions() const
{
    std::vector<std::string> keys;
    for (const auto& entry : mDataDictionary)
        keys.push_back(entry.first);
    return keys;
}

// Builds a paper from the PPD geometry of a page size choice; null when no geometry is known. The
// caller owns the result and must release it.
QorPaper* CQORAPDataManager::createPMPaperWithPageSizePPDOptionAndChoice(const std::string& choice) const
{
    const auto manager = mPaperSizeDataManagerP ? mPaperSizeDataManagerP->pageSizeManager() : nullptr;
    const auto size = manager ? manager->ppdPageSizeForPageSize(choice) : nullptr;
    if (!size)
        return nullptr;
    const auto& geometry = size->paperSize();
    // Positional initialisation: top, left, bottom, right has to match the field order of
    // QorPaperMargins.
    const QorPaperMargins margins{geometry.topMargin(), geometry.leftMargin(), geometry.bottomMargin(), geometry.rightMargin()};
    return QorPaperCreate(choice.c_str(), geometry.width(), geometry.length(), &margins);
}
