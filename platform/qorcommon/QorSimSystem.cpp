/*
 * Plays the part of a printer driver, working from a folder of JSON descriptions. The constructor
 * loads the printers, specify() selects one and resets the state, and the getters and setters then
 * work on its current values. Setting changes pass through apply(), which keeps the six values a
 * combination that the description allows. setToDriver() carries the values into the session
 * objects, so a change made by setData() shows there only after it. Extended items arrive through
 * C callbacks that find the object by the block's context pointer.
 */
#include "QorSimSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>

#include <cstring>
#include <dlfcn.h>
#include <sys/stat.h>

namespace {

// Maps a QorSimPrinter::Setting to its slot in QOR_DATAINF. The entries must follow the enum's
// order, which differs from that of the slots.
const int kItemOfSetting[] = {QOR_ITEM_PAPER_SOURCE, QOR_ITEM_MARGINS,       QOR_ITEM_PAPER_SIZE,
                              QOR_ITEM_MEDIA_TYPE,   QOR_ITEM_PRINT_QUALITY, QOR_ITEM_PAPER_FEED};
const long kStringOfSetting[] = {1, 0, 2, 3, 4, 7};

// The data folder must be root's and writable by no one else, like the library itself.
bool isTrustedFolder(const QString& folder)
{
    struct stat info
    {
    };
    // stat follows a symbolic link, so the rules apply to its target. A root-owned folder of mode
    // 0755 passes; 0775 fails on the group's write bit.
    return stat(folder.toLocal8Bit().constData(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == 0
        && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

QorSimSystem* systemOf(void* context)
{
    return static_cast<QorSimSystem*>(context);
}

// The callbacks check their pointers here because the member functions use them unchecked. The
// context must be the one stored in the block, a QorSimSystem.
int64_t setExtended(long item, QOR_DATA* data, void* context)
{
    return data && context ? systemOf(context)->setExtendedItem(item, data) : int64_t(QOR_ERR_PARAMETER);
}

int64_t getExtended(long item, QOR_DATA* data, void* context)
{
    return data && context ? systemOf(context)->getExtendedItem(item, data) : int64_t(QOR_ERR_PARAMETER);
}

int64_t rangeExtended(long item, QOR_RANGE* range, QOR_RANGEDATA** entries, void* context)
{
    return range && entries && context ? systemOf(context)->getExtendedRange(item, range, entries) : int64_t(QOR_ERR_PARAMETER);
}

int64_t discDictionary(plist_t* out, void* context)
{
    return out && context ? systemOf(context)->discDictionary(out) : int64_t(QOR_ERR_PARAMETER);
}

int64_t paperSizeDictionary(plist_t* out, void* context)
{
    return out && context ? systemOf(context)->paperSizeDictionary(out) : int64_t(QOR_ERR_PARAMETER);
}

// plist_new_data copies the bytes, so callers may pass local variables.
void setDataItem(plist_t dictionary, const char* key, const void* bytes, size_t size)
{
    plist_dict_set_item(dictionary, key, plist_new_data(static_cast<const char*>(bytes), size));
}

// Serves for both dictionaries the block hands out, as freeing the root frees its entries too.
int64_t releaseDictionary(plist_t dictionary, void*)
{
    plist_free(dictionary);
    return 0;
}

// Fills the block's slot with a function that refuses, so that calling it gives a code instead of
// a jump through null.
int64_t noSpecifiedFunction(long, long, const void*, plist_t*, void*)
{
    return QOR_ERR_NOT_SUPPORTED;
}

// Lists the values and marks those that fit the current settings: all 1, 2, 3 with allowed 1, 3
// gives flags 1, 0, 1. Values beyond the array's capacity are dropped and the count is cut to
// match. Entries past the count are not written, so the caller zeroes the structure first.
template<typename Head, typename Entry, size_t Capacity>
void fillList(Head& head, Entry (&entries)[Capacity], const QList<int64_t>& all, const QList<int64_t>& allowed)
{
    head.count = std::min<qsizetype>(all.size(), Capacity);
    for (int64_t i = 0; i < head.count; ++i) {
        entries[i].value = all[i];
        entries[i].flag = allowed.contains(all[i]) ? 1 : 0;
    }
}

}  // namespace

// A refused folder does not fail the construction; the system then simply has no printers.
QorSimSystem::QorSimSystem(const QString& dataFolder)
{
    const bool trusted = isTrustedFolder(dataFolder);
    if (trusted) {
        const QDir folder(dataFolder);
        // Sorting by name fixes the order of the printers, and with it which one is reported as
        // current.
        for (const QString& name : folder.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
            QFile file(folder.filePath(name));
            // A file that can't be opened is skipped without a message.
            if (!file.open(QIODevice::ReadOnly))
                continue;
            // Broken JSON parses to an empty object, which fromJson() turns down, so it is
            // reported like a description that lacks its queue ID.
            if (auto printer = QorSimPrinter::fromJson(QJsonDocument::fromJson(file.readAll()).object()))
                mPrinters << *printer;
            else
                fprintf(stderr, "QorCommon simulation: %s is not a printer description\n", qPrintable(name));
        }
    }
    fprintf(stderr, "QorCommon simulation: no native driver; %lld simulated printer(s) from %s%s\n",
            static_cast<long long>(mPrinters.size()), qPrintable(dataFolder),
            trusted ? "" : " (refused: not a root-owned folder writable only by root)");
    // The block points back at this very object and specify() gives out the block's address, so
    // the object must stay where it is for as long as callers hold either.
    mBlock.context = this;
    mBlock.setDataOfExtendedItem = setExtended;
    mBlock.getDataOfExtendedItem = getExtended;
    mBlock.getRangeOfExtendedItem = rangeExtended;
    // The leading :: picks the free function; without it the member of the same name would be
    // meant.
    mBlock.getPaperSizeDictionary = ::paperSizeDictionary;
    mBlock.releasePaperSizeDictionary = releaseDictionary;
    mBlock.getDiscInfoDictionary = ::discDictionary;
    mBlock.releaseDiscInfoDictionary = releaseDictionary;
    mBlock.createSpecifiedFunction = noSpecifiedFunction;
    // Created even without printers, so the destructor can release them unconditionally.
    // setToDriver() updates these objects and does not replace them.
    mSession = QorPrintSessionCreate();
    mPageFormat = QorPageFormatCreate();
    mSettings = QorPrintSettingsCreate();
}

// This gives up the system's reference to the session that getPrintSessionData() handed out, so
// callers should be done with that pointer.
QorSimSystem::~QorSimSystem()
{
    QorPrintObjectRelease(mSession);
    QorPrintObjectRelease(mPageFormat);
    QorPrintObjectRelease(mSettings);
}

// Finds the folder from the place of the library file that contains this function, so the
// installation can be moved as a whole. A library in /opt/x/lib/qorcommon gives
// /opt/x/share/lumicraft/qorcommon.
QString QorSimSystem::installedDataFolder()
{
    Dl_info info{};
    // Without a known library path the result is empty, which the folder check refuses.
    if (dladdr(reinterpret_cast<void*>(&QorSimSystem::installedDataFolder), &info) == 0 || !info.dli_fname)
        return {};
    const QString libraryFolder = QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
    return QDir::cleanPath(libraryFolder + QStringLiteral("/../../share/lumicraft/qorcommon"));
}

// The pointer leads into mPrinters and is valid as long as this system exists; null means no such
// queue.
const QorSimPrinter* QorSimSystem::printer(const QString& queueId) const
{
    for (const QorSimPrinter& printer : mPrinters) {
        if (printer.queueId == queueId)
            return &printer;
    }
    return nullptr;
}

QOR_RESULT QorSimSystem::specify(QOR_PRINTERTYPE* type, const QString& queueId)
{
    std::memset(type, 0, sizeof(*type));
    // The previous selection is lost even if the lookup fails. Calls that need a printer then
    // answer QOR_ERR_PARAMETER until a later specify() succeeds.
    mPrinter = printer(queueId);
    if (!mPrinter)
        return QOR_ERR_PARAMETER;
    // Selecting a printer, even the same one again, starts from its first combination with one
    // copy and orientation 1.
    mValues = mPrinter->firstValues();
    mCopies = 1;
    mOrientation = 1;
    // The first listed value is the default, or 1 when the description lists none.
    mAutoDuplex = mPrinter->autoDuplex.value(0, 1);
    type->varnelParam = 3;
    type->printerType = 1;
    type->printerTypeEx = 1;
    type->printerYear = mPrinter->year;
    type->printerTypeVivora = mPrinter->vivora;
    type->printerTypeDoubleSided = mPrinter->doubleSided;
    type->extensionFunction = mPrinter->extensionFunction;
    type->extendedFunctions = &mBlock;
    // Brings the session objects in line at once, so they don't describe the previous printer.
    return setToDriver();
}

// Sets one value and repairs the settings after it. With rows source 1/size 10 and source 2/size
// 11, changing source 1 to 2 moves size 10 to 11, while later values that still fit stay. A
// refused value changes nothing. A printer must be selected.
bool QorSimSystem::apply(QorSimPrinter::Setting setting, int64_t value)
{
    if (!mPrinter->allowed(setting, mValues).contains(value))
        return false;
    mValues[setting] = value;
    for (int later = setting + 1; later < QorSimPrinter::kSettingCount; ++later) {
        // This list can't be empty: the values up to here match at least one row, so value(0)
        // finds an entry to fall back on.
        const QList<int64_t> allowed = mPrinter->allowed(QorSimPrinter::Setting(later), mValues);
        if (!allowed.contains(mValues[later]))
            mValues[later] = allowed.value(0);
    }
    return true;
}

QOR_RESULT QorSimSystem::getData(unsigned short* alert, QOR_DATAINF* data) const
{
    // Cleared before the printer check, so the caller gets zeros and not old data along with the
    // error.
    std::memset(data, 0, sizeof(*data));
    if (alert)
        std::memset(alert, 0, QOR_ALERT_SIZE * sizeof(unsigned short));
    if (!mPrinter)
        return QOR_ERR_PARAMETER;
    for (int setting = 0; setting < QorSimPrinter::kSettingCount; ++setting) {
        data->items[kItemOfSetting[setting]].value = mValues[setting];
        data->items[kItemOfSetting[setting]].isSet = 1;
    }
    data->items[QOR_ITEM_COPIES] = QOR_DATA{mCopies, 1, {}};
    data->items[QOR_ITEM_ORIENTATION] = QOR_DATA{mOrientation, 1, {}};
    // A disc source of 0 means the printer has none. The message appears only while the disc
    // source is the selected one.
    if (alert && mPrinter->discSource != 0 && mValues[QorSimPrinter::kSource] == mPrinter->discSource) {
        // Cutting to one unit less than the buffer keeps the zero written above as terminator.
        const std::u16string message = mPrinter->discMessage.left(QOR_ALERT_SIZE - 1).toStdU16String();
        std::memcpy(alert, message.data(), message.size() * sizeof(char16_t));
    }
    return QOR_OK;
}

// Applies the flagged items in cascade order. The first refused one ends the call: changes made
// before it stay, and copies and orientation are not looked at. Nothing reaches the session
// objects until setToDriver().
QOR_RESULT QorSimSystem::setData(QOR_DATAINF* data)
{
    if (!mPrinter)
        return QOR_ERR_PARAMETER;
    // Items 0 to 3 apply when flagged at all, the others when their flag is exactly 1.
    for (int setting = 0; setting < QorSimPrinter::kSettingCount; ++setting) {
        const QOR_DATA& item = data->items[kItemOfSetting[setting]];
        const bool flagged = setting <= QorSimPrinter::kSize ? item.isSet != 0 : item.isSet == 1;
        // Each item is judged against values that earlier items may have shifted. If a new source
        // already moved the size to 11, a flagged size of 11 is equal and skipped.
        if (flagged && item.value != mValues[setting] && !apply(QorSimPrinter::Setting(setting), item.value))
            return QOR_ERR_PARAMETER;
    }
    // A count of zero or less is ignored, and the call still succeeds.
    if (data->items[QOR_ITEM_COPIES].isSet != 0 && data->items[QOR_ITEM_COPIES].value > 0)
        mCopies = data->items[QOR_ITEM_COPIES].value;
    // Values other than 1 and 2 are passed over without an error.
    const QOR_DATA& orientation = data->items[QOR_ITEM_ORIENTATION];
    if (orientation.isSet == 1 && (orientation.value == 1 || orientation.value == 2))
        mOrientation = orientation.value;
    return QOR_OK;
}

QOR_RESULT QorSimSystem::getRange(QOR_RANGEINF* range) const
{
    std::memset(range, 0, sizeof(*range));
    if (!mPrinter)
        return QOR_ERR_PARAMETER;
    // Lists each value the printer knows and flags those allowed now, so a caller can show the
    // rest as unavailable.
    fillList(range->paperSource, range->paperSourceData, mPrinter->allValues(QorSimPrinter::kSource),
             mPrinter->allowed(QorSimPrinter::kSource, mValues));
    // The margin list is fixed at 1 and 2 whatever the description holds; the flags tell which of
    // them fit.
    fillList(range->margins, range->marginsData, {1, 2}, mPrinter->allowed(QorSimPrinter::kMargin, mValues));
    fillList(range->paperSize, range->paperSizeData, mPrinter->allValues(QorSimPrinter::kSize),
             mPrinter->allowed(QorSimPrinter::kSize, mValues));
    range->paperSize.listFlag = 1;
    fillList(range->mediaType, range->mediaTypeData, mPrinter->allValues(QorSimPrinter::kMedia),
             mPrinter->allowed(QorSimPrinter::kMedia, mValues));
    fillList(range->printQuality, range->printQualityData, mPrinter->allValues(QorSimPrinter::kQuality),
             mPrinter->allowed(QorSimPrinter::kQuality, mValues));
    range->printQuality.qualityFlag = 1;
    // Copies the count that fillList() has just set, so it has to come after that call.
    range->printQuality.qualityCount = range->printQuality.count;
    fillList(range->paperFeed, range->paperFeedData, mPrinter->allValues(QorSimPrinter::kFeed),
             mPrinter->allowed(QorSimPrinter::kFeed, mValues));
    return QOR_OK;
}

QOR_RESULT QorSimSystem::getString(unsigned short* out, long stringID, long value) const
{
    if (!out)
        return QOR_OK;
    // Zeroing first means an unknown caption comes out as an empty string, with QOR_OK.
    std::memset(out, 0, QOR_CAPTION_SIZE * sizeof(unsigned short));
    if (!mPrinter)
        return QOR_ERR_PARAMETER;
    const std::u16string caption = mPrinter->caption(stringID, value).left(QOR_CAPTION_SIZE - 1).toStdU16String();
    std::memcpy(out, caption.data(), caption.size() * sizeof(char16_t));
    return QOR_OK;
}

QOR_RESULT QorSimSystem::getPrintingInfo(QOR_PRINTINGINF* info) const
{
    if (!mPrinter)
        return QOR_ERR_PARAMETER;
    // Looked up before the output is touched, so both failures leave the caller's structure as it
    // was.
    const auto geometry = mPrinter->geometry(mValues[QorSimPrinter::kSize], mValues[QorSimPrinter::kMargin]);
    if (!geometry)
        return QOR_ERR_NOT_SUPPORTED;
    // Clears up to reserved2 only; what lies from there on keeps the caller's contents unless set
    // below.
    std::memset(info, 0, offsetof(QOR_PRINTINGINF, reserved2));
    const bool landscape = mOrientation == 2;
    info->orientation = mOrientation;
    // Landscape swaps height and width: paper 3600 by 2880 is reported as 2880 high and 3600 wide.
    // The printer's own paper size and the margins below stay as described.
    info->paperHeight = landscape ? geometry->paperWidth : geometry->paperHeight;
    info->paperWidth = landscape ? geometry->paperHeight : geometry->paperWidth;
    info->printableHeight = landscape ? geometry->printableWidth : geometry->printableHeight;
    info->printableWidth = landscape ? geometry->printableHeight : geometry->printableWidth;
    // The geometry is in 1/360 inch, so at this resolution its numbers are already dots.
    info->resolutionVertical = info->resolutionHorizontal = 360;
    info->printerPaperHeight = geometry->paperHeight;
    info->printerPaperWidth = geometry->paperWidth;
    info->printerResolutionVertical = info->printerResolutionHorizontal = 360;
    info->leftMargin = static_cast<int16_t>(geometry->leftMargin);
    info->topMargin = static_cast<int16_t>(geometry->topMargin);
    std::strncpy(info->deviceID, mPrinter->deviceId.toUtf8().left(254).constData(), 254);
    std::strcpy(info->printerAppend, "1");
    info->mediaType = mValues[QorSimPrinter::kMedia];
    // The disc centre's x goes to offset 888 and its y to offset 880, as the application reads them.
    info->discCenterY = geometry->discCentreX;
    info->discCenterX = geometry->discCentreY;
    info->colorSpace = 3;
    info->trimMode = -1;
    return QOR_OK;
}

// Rebuilds the settings from the current values and updates session and page format to match.
// specify() and a change of auto duplex run it by themselves; after setData() the caller has to.
QOR_RESULT QorSimSystem::setToDriver()
{
    if (!mPrinter)
        return QOR_ERR_PARAMETER;
    QorPrintSessionSetCurrentPrinter(mSession, mPrinter->cupsQueue.toUtf8().left(QOR_QUEUE_NAME_SIZE - 1).constData());
    // Options are gathered in a new object, so the build doesn't start from those of the previous
    // values.
    QorPrintSettings* settings = QorPrintSettingsCreate();
    QorPrintSettingsSetCopies(settings, static_cast<uint32_t>(mCopies), 0);
    QString pageName;
    for (const QString& pair : mPrinter->cupsOptions(mValues, mAutoDuplex)) {
        // Splits at the first equals sign: "A=b=c" gives key A and value "b=c".
        const QString key = pair.section(u'=', 0, 0);
        const QString value = pair.section(u'=', 1);
        QorPrintSettingsSetValue(settings, key.toUtf8().constData(), value.toUtf8().constData(), 0);
        // The page name is needed again below as the name of the paper; if PageSize occurs twice,
        // the last one counts.
        if (key == QLatin1String("PageSize"))
            pageName = value;
    }
    QorPrintSettingsCopy(settings, mSettings);
    QorPrintObjectRelease(settings);

    const auto geometry = mPrinter->geometry(mValues[QorSimPrinter::kSize], mValues[QorSimPrinter::kMargin]);
    // Without geometry or a PageSize option the page format keeps the paper it had.
    if (geometry && !pageName.isEmpty()) {
        // One dot is 0.2 points, so a paper height of 3600 becomes 720 points.
        constexpr double kPointsPerDot = 72.0 / 360.0;
        // The description has just a left and a top margin, so each is used for the opposite side
        // as well.
        const QorPaperMargins margins{geometry->topMargin * kPointsPerDot, geometry->leftMargin * kPointsPerDot,
                                      geometry->topMargin * kPointsPerDot, geometry->leftMargin * kPointsPerDot};
        QorPaper* paper = QorPaperCreate(pageName.toUtf8().constData(), geometry->paperWidth * kPointsPerDot,
                                         geometry->paperHeight * kPointsPerDot, &margins);
        QorPageFormatSetPaper(mPageFormat, paper);
        // Gives up this function's own reference once the page format has the paper.
        QorPrintObjectRelease(paper);
    }
    QorPageFormatSetOrientation(mPageFormat, static_cast<int>(mOrientation), 0);
    return QOR_OK;
}

QOR_RESULT QorSimSystem::getPrintSessionData(QorPrintSession** session, QorPageFormat* pageFormat,
                                             QorPrintSettings* settings) const
{
    if (!mPrinter)
        return QOR_ERR_PARAMETER;
    *session = mSession;
    // Copied, so the caller's later edits reach this object only through setPrintSessionData().
    if (pageFormat)
        QorPageFormatCopy(mPageFormat, pageFormat);
    if (settings)
        QorPrintSettingsCopy(mSettings, settings);
    return QOR_OK;
}

// Stores the caller's objects but doesn't read them back into the current values, so the next
// setToDriver() overwrites the settings with its own.
QOR_RESULT QorSimSystem::setPrintSessionData(const QorPageFormat* pageFormat, const QorPrintSettings* settings)
{
    if (!mPrinter)
        return QOR_ERR_PARAMETER;
    if (pageFormat)
        QorPageFormatCopy(pageFormat, mPageFormat);
    if (settings)
        QorPrintSettingsCopy(settings, mSettings);
    return QOR_OK;
}

// Auto duplex must be a value the description lists and goes to the session objects at once. The
// two-sided items are stored unchecked and need no printer.
QOR_RESULT QorSimSystem::setExtendedItem(long item, const QOR_DATA* data)
{
    switch (item) {
    case QOR_EXITEM_AUTO_DUPLEX:
        if (!mPrinter || !mPrinter->autoDuplex.contains(data->value))
            return QOR_ERR_PARAMETER;
        mAutoDuplex = data->value;
        return setToDriver();
    case QOR_EXITEM_TWO_SIDED_MODE: mTwoSidedMode = data->value; return QOR_OK;
    case QOR_EXITEM_TWO_SIDED_SIDE: mTwoSidedSide = data->value; return QOR_OK;
    default: return QOR_ERR_NOT_SUPPORTED;
    }
}

QOR_RESULT QorSimSystem::getExtendedItem(long item, QOR_DATA* data) const
{
    // An unknown item leaves the data zeroed, isSet included.
    std::memset(data, 0, sizeof(*data));
    switch (item) {
    case QOR_EXITEM_AUTO_DUPLEX: data->value = mAutoDuplex; break;
    case QOR_EXITEM_TWO_SIDED_MODE: data->value = mTwoSidedMode; break;
    case QOR_EXITEM_TWO_SIDED_SIDE: data->value = mTwoSidedSide; break;
    case QOR_EXITEM_TWO_SIDED_UNIT: data->value = mPrinter && (mPrinter->doubleSided & QOR_DOUBLE_SIDED_UNIT) ? 1 : 0; break;
    default: return QOR_ERR_NOT_SUPPORTED;
    }
    data->isSet = 1;
    return QOR_OK;
}

// Only auto duplex has a range. The entries are allocated with calloc and no pointer to them is
// kept, so the caller must release them with free(). On failure entries is null and the range
// zeroed.
QOR_RESULT QorSimSystem::getExtendedRange(long item, QOR_RANGE* range, QOR_RANGEDATA** entries) const
{
    std::memset(range, 0, sizeof(*range));
    *entries = nullptr;
    if (item != QOR_EXITEM_AUTO_DUPLEX || !mPrinter || mPrinter->autoDuplex.isEmpty())
        return QOR_ERR_NOT_SUPPORTED;
    *entries = static_cast<QOR_RANGEDATA*>(calloc(mPrinter->autoDuplex.size(), sizeof(QOR_RANGEDATA)));
    if (!*entries)
        return QOR_ERR_NO_MEMORY;
    range->listFlag = 1;
    range->count = mPrinter->autoDuplex.size();
    // Each entry is flagged as allowed, since auto duplex does not depend on the six settings.
    for (qsizetype i = 0; i < mPrinter->autoDuplex.size(); ++i)
        (*entries)[i] = QOR_RANGEDATA{mPrinter->autoDuplex[i], 1, {}};
    return QOR_OK;
}

// On failure the output is left untouched, unlike in paperSizeDictionary(), which nulls it first.
// The caller frees the result through the block's release function.
QOR_RESULT QorSimSystem::discDictionary(plist_t* out) const
{
    if (!mPrinter || mPrinter->discSource == 0)
        return QOR_ERR_NOT_SUPPORTED;
    *out = plist_new_dict();
    plist_t sources = plist_new_array();
    plist_array_append_item(sources, plist_new_uint(static_cast<uint64_t>(mPrinter->discSource)));
    plist_dict_set_item(*out, "CDPrintableSources", sources);
    return QOR_OK;
}

QOR_RESULT QorSimSystem::paperSizeDictionary(plist_t* out) const
{
    *out = nullptr;
    if (!mPrinter)
        return QOR_ERR_PARAMETER;
    const auto geometry = mPrinter->geometry(mValues[QorSimPrinter::kSize], mValues[QorSimPrinter::kMargin]);
    if (!geometry)
        return QOR_ERR_NOT_SUPPORTED;
    // These are the described sizes whatever the orientation; getPrintingInfo() is the one that
    // swaps them.
    const double height = geometry->paperHeight;
    const double width = geometry->paperWidth;
    // A top margin of 20 and a left one of 10 give the margin rectangle 20, 10, -20, -10: the far
    // sides are negative.
    const double top = geometry->topMargin;
    const double left = geometry->leftMargin;
    const double resolution[2] = {360, 360};
    // Rectangles as the SDK gives them: top, left, bottom, right.
    const QOR_RECT margin{top, left, -top, -left};
    const QOR_RECT paper{0, 0, height, width};
    const QOR_RECT page{0, 0, double(geometry->printableHeight), double(geometry->printableWidth)};
    const QOR_RECT none{};
    *out = plist_new_dict();
    // The node takes unsigned numbers, so -1 is stored as the largest 64-bit value and a reader
    // has to convert it back to signed.
    plist_dict_set_item(*out, "TrimMode", plist_new_uint(static_cast<uint64_t>(-1)));
    // Stored as raw bytes in this machine's layout, so a reader must use the same structures.
    setDataItem(*out, "Resolution", resolution, sizeof(resolution));
    setDataItem(*out, "PageMarginRect", &margin, sizeof(margin));
    setDataItem(*out, "ApplicationPaperRect", &paper, sizeof(paper));
    setDataItem(*out, "ApplicationPageRect", &page, sizeof(page));
    setDataItem(*out, "DrawImagePaperRect", &none, sizeof(none));
    setDataItem(*out, "ExpandImagePaperRect", &none, sizeof(none));
    setDataItem(*out, "PrinterPaperRect", &paper, sizeof(paper));
    setDataItem(*out, "PrinterPageRect", &page, sizeof(page));
    return QOR_OK;
}
