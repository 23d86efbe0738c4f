/*
 * Implements the library's calls around one current printer: its ID and the data-manager system
 * built for it. setPrinterID drops that system when the name changes, setupDataManagerSystem
 * builds one, and the settings calls reach it through specifiedSystem. A printer therefore has to
 * be specified first, and listing printers or asking for model names moves the current printer as
 * well. Many internal failures are answered as success, so the status alone does not show whether
 * an output was filled. Queue names arrive in fixed-size Mac Roman fields and are UTF-8 inside.
 */
#include "CQORAPSystem.h"

#include "CMorvanePPDFileType.h"
#include "CMorvaneResult.h"
#include "CQORAPDataManager.h"
#include "CQORAPDataManagerSystem.h"
#include "CQORAPPrinter.h"
#include "DortelEnv.h"
#include "QorExtendedFunctions.h"
#include "QorTextEncoding.h"

#include <array>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr unsigned kMinimumVersion = 0x1070;
constexpr unsigned kTwoSidedDefaultVersion = 0x10C0;

// The queue name in a 512-byte field, read as Mac Roman; none when it is not terminated.
std::optional<std::string> queueNameOf(const char* field)
{
    // strnlen stops at the end of the field, so a missing terminator shows as the full size. The
    // longest accepted name is one byte shorter than the field.
    const size_t length = strnlen(field, QOR_QUEUE_NAME_SIZE);
    if (length >= QOR_QUEUE_NAME_SIZE)
        return std::nullopt;
    return QorTextEncoding::macRomanToUtf8(std::string(field, length));
}

plist_t stringNode(const std::string& text)
{
    return plist_new_string(text.c_str());
}

// Runs an operation on the data manager of the specified printer; kCannotCreate when none is.
template<typename Operation>
int runOnSystem(CQORAPDataManagerSystem* system, Operation operation)
{
    if (!system)
        return CMorvaneResult::kCannotCreate;
    // The operations passed in discard the status of the call they make, so once a system exists
    // the answer is success.
    operation(*system);
    return CMorvaneResult::kSuccess;
}

using QueueNameField = std::array<char, QOR_QUEUE_NAME_SIZE>;

// Answers one name per queue into out: each entry starts as the queue's own name, and nameOf may
// write another into it. When nameOf answers false the call ends at once and out is left as it was.
template<typename NameOf>
int namePerQueue(char (*out)[QOR_QUEUE_NAME_SIZE], const char (*queueNames)[QOR_QUEUE_NAME_SIZE], long count,
                 NameOf nameOf)
{
    if (count <= 0)
        return CMorvaneResult::kSuccess;
    // Reading of queueNames ends before the first write to out, so the two may be the same memory.
    std::vector<QueueNameField> results(static_cast<size_t>(count));
    for (long index = 0; index < count; ++index) {
        QueueNameField& entry = results[size_t(index)];
        std::memcpy(entry.data(), queueNames[index], QOR_QUEUE_NAME_SIZE);
        if (!nameOf(queueNames[index], entry))
            return CMorvaneResult::kSuccess;
    }
    for (long index = 0; index < count; ++index)
        std::memcpy(out[index], results[size_t(index)].data(), QOR_QUEUE_NAME_SIZE);
    return CMorvaneResult::kSuccess;
}

}  // namespace

std::unique_ptr<CQORAPSystem> CQORAPSystem::create()
{
    // The localize manager keeps a pointer to the system it is set up with, so the object has to
    // stay at this address; only the owning pointer moves.
    std::unique_ptr<CQORAPSystem> system(new CQORAPSystem());
    if (system->mLocalizeManagerP.setupLocalizeManager(*system) != CMorvaneResult::kSuccess
        || system->mConvertManagerP.setupConvertManager() != CMorvaneResult::kSuccess)
        return nullptr;
    return system;
}

CQORAPSystem::~CQORAPSystem() = default;

// Replaces the current system with a fresh one, even for the same printer, and whatever the old
// one held is gone. If the setup fails no system is left, and mDataManagerSystemP is null.
int CQORAPSystem::setupDataManagerSystem()
{
    auto system = std::make_unique<CQORAPDataManagerSystem>(*this);
    mDataManagerSystemP.reset();  // its objects point into the PPD it holds
    const int status = system->setupDataManagerSystem();
    if (status == CMorvaneResult::kSuccess)
        mDataManagerSystemP = std::move(system);
    return status;
}

int CQORAPSystem::updateDataManagerSystem()
{
    // No earlier setup is needed: a missing system is built first.
    if (!mDataManagerSystemP) {
        const int status = setupDataManagerSystem();
        if (status != CMorvaneResult::kSuccess)
            return status;
    }
    return mDataManagerSystemP->updateDataManagerSystem();
}

// The system belongs to the stored printer name, so another name drops it while the same name
// keeps it with its settings. Nothing is built here: after a change of name specifiedSystem gives
// null until the setup has run.
int CQORAPSystem::setPrinterID(const std::string& printerID)
{
    if (!mPrinterIDP || *mPrinterIDP != printerID)
        mDataManagerSystemP.reset();
    mPrinterIDP = printerID;
    return CMorvaneResult::kSuccess;
}

bool CQORAPSystem::isAirPrintPrinter() const
{
    const auto file = mDataManagerSystemP ? mDataManagerSystemP->ppdFileType() : nullptr;
    return file && file->isDriverlessPrinter();
}

bool CQORAPSystem::isFax() const
{
    const auto file = mDataManagerSystemP ? mDataManagerSystemP->ppdFileType() : nullptr;
    std::string value;
    // Only the exact text "True" counts; without a PPD, or when cupsFax fails, the queue is not a
    // fax.
    return file && file->cupsFax(value) == CMorvaneResult::kSuccess && value == "True";
}

// A system set up before a printer ID was given does not count. The pointer is borrowed and ends
// with the next setup or change of printer.
CQORAPDataManagerSystem* CQORAPSystem::specifiedSystem() const
{
    return mPrinterIDP ? mDataManagerSystemP.get() : nullptr;
}

int CQORAPSystem::onQorCreateInstance()
{
    return DortelEnv::isAboveOSVersion(kMinimumVersion) ? CMorvaneResult::kSuccess : CMorvaneResult::kNotSupported;
}

// The steps build on each other: the ID selects the printer, setup and update prepare its system,
// and the type and the default setting are then taken through that system. A failure on the way
// stops here with success and an untouched type, while the new printer ID stays in place.
int CQORAPSystem::onQorPrinterSpecifies(QOR_PRINTERTYPE* type, const char* queueName)
{
    if (!DortelEnv::isAboveOSVersion(kMinimumVersion))
        return CMorvaneResult::kNotSupported;
    const auto printerID = queueName ? queueNameOf(queueName) : std::nullopt;
    if (!printerID)
        return CMorvaneResult::kSuccess;
    setPrinterID(*printerID);
    if (setupDataManagerSystem() != CMorvaneResult::kSuccess || updateDataManagerSystem() != CMorvaneResult::kSuccess
        || getPrinterType(type) != CMorvaneResult::kSuccess)
        return CMorvaneResult::kSuccess;
    setDefaultSetting();
    return CMorvaneResult::kSuccess;
}

// Needs a system to be set up. The record is written only after all thirteen attributes have been
// read, so a failure leaves it as it was. kKeys and the assignments below share one order:
// values[7] is PrinterTypeZR, although extendedFunctions is filled in between it and values[6].
int CQORAPSystem::getPrinterType(QOR_PRINTERTYPE* type)
{
    static const char* const kKeys[] = {
        "VarnelParam",
        "PrinterType",
        "PrinterTypeEx",
        "PrinterTypeCD",
        "PrinterYear",
        "HalvexPrintSupportFunc",
        "PrinterTypeVivora",
        "PrinterTypeZR",
        "PrinterTypeICCProfile",
        "PrinterTypeInkSet",
        "PrinterTypeDoubleSided",
        "ExtensionFunction",
        "PrinterTypeZR2004",
    };
    int64_t values[13] = {};
    for (size_t index = 0; index < 13; ++index) {
        std::string text;
        const int status = mDataManagerSystemP->onGetMachineAttribute(kKeys[index], text);
        if (status != CMorvaneResult::kSuccess)
            return status;
        values[index] = std::strtoll(text.c_str(), nullptr, 10);
    }
    auto block = std::make_unique<QOR_EXTENDED_FUNCTIONS>();
    std::memset(block.get(), 0, sizeof(QOR_EXTENDED_FUNCTIONS));
    // A plain pointer to this object, so the block is of use only while the object lives.
    block->context = this;
    block->setDataOfExtendedItem = QorEx_SetDataOfExtendedItem;
    block->getDataOfExtendedItem = QorEx_GetDataOfExtendedItem;
    block->getRangeOfExtendedItem = QorEx_GetRangeOfExtendedItem;
    block->createSpecifiedFunction = QorEx_CreateSpecifiedFunction;

    std::memset(type, 0, sizeof *type);
    type->varnelParam = values[0];
    type->printerType = values[1];
    type->printerTypeEx = values[2];
    type->printerTypeCD = values[3];
    type->printerYear = values[4];
    type->halvexPrintSupportFunc = values[5];
    type->printerTypeVivora = values[6];
    type->extendedFunctions = block.get();
    type->printerTypeZR = values[7];
    type->printerTypeICCProfile = values[8];
    type->printerTypeInkSet = values[9];
    type->printerTypeDoubleSided = values[10];
    type->extensionFunction = values[11];
    type->printerTypeZR2004 = values[12];
    // The record holds a plain pointer to the block, and keeping the block here lets it outlive
    // the call. Earlier blocks are kept too, so records filled before stay usable.
    mExtendedFunctionBlocks.push_back(std::move(block));
    return CMorvaneResult::kSuccess;
}

void CQORAPSystem::setDefaultSetting()
{
    if (!DortelEnv::isAboveOSVersion(kTwoSidedDefaultVersion))
        return;
    QOR_DATA oneSided{};
    oneSided.value = 1;
    oneSided.isSet = 1;
    // The status is ignored, so the printer stays specified even when it does not take the value.
    onQorExSetDataOfExtendedItem(QOR_EXITEM_AUTO_DUPLEX, &oneSided);
}

int CQORAPSystem::onQorSetToDriver()
{
    CQORAPDataManagerSystem* system = specifiedSystem();
    if (!system)
        return CMorvaneResult::kCannotCreate;
    if (CQORAPDataManager* manager = system->getDataManager())
        manager->syncDataToPMObjects();
    return CMorvaneResult::kSuccess;
}

int CQORAPSystem::onQorGetPrintSessionData(QorPrintSession** session, QorPageFormat* pageFormat,
                                           QorPrintSettings* printSettings)
{
    CQORAPDataManagerSystem* system = specifiedSystem();
    return system ? system->onGetPrintSessionData(session, pageFormat, printSettings) : CMorvaneResult::kCannotCreate;
}

int CQORAPSystem::onQorSetPrintSessionData(const QorPageFormat* pageFormat, const QorPrintSettings* printSettings)
{
    CQORAPDataManagerSystem* system = specifiedSystem();
    return system ? system->onSetPrintSessionData(pageFormat, printSettings) : CMorvaneResult::kCannotCreate;
}

int CQORAPSystem::onQorGetDisplayPrinterName(char (*out)[QOR_QUEUE_NAME_SIZE], const char (*queueNames)[QOR_QUEUE_NAME_SIZE],
                                             long count)
{
    // An unreadable or unknown queue answers its own name instead of ending the call, so one
    // deleted queue does not spoil the other names.
    return namePerQueue(out, queueNames, count, [](const char* queueName, QueueNameField& entry) {
        const auto printerID = queueNameOf(queueName);
        const auto printer = printerID ? CQORAPPrinter::printerWithID(*printerID) : std::nullopt;
        // When the display name cannot be copied, the raw queue name is written again over
        // whatever the attempt left in the entry.
        if (printer && !QorTextEncoding::copyBounded(entry.data(), entry.size(), printer->displayName))
            std::memcpy(entry.data(), queueName, QOR_QUEUE_NAME_SIZE);
        return true;
    });
}

// Makes each queue the current printer in turn, so the last one handled stays current and a caller
// working with another printer has to specify that one again. Unlike onQorGetDisplayPrinterName,
// one queue without a PPD or model text ends the whole call, and out is not written.
int CQORAPSystem::onQorGetModelName(char (*out)[QOR_QUEUE_NAME_SIZE], const char (*queueNames)[QOR_QUEUE_NAME_SIZE], long count)
{
    return namePerQueue(out, queueNames, count, [this](const char* queueName, QueueNameField& entry) {
        const auto printerID = queueNameOf(queueName);
        if (!printerID)
            return false;
        setPrinterID(*printerID);
        if (setupDataManagerSystem() != CMorvaneResult::kSuccess || !mDataManagerSystemP->ppdFileType())
            return false;
        std::string model;
        if (mDataManagerSystemP->onGetMachineAttribute("DeviceID", model) != CMorvaneResult::kSuccess)
            return false;
        const auto macRoman = QorTextEncoding::utf8ToMacRoman(model);
        if (!macRoman || !QorTextEncoding::copyBounded(entry.data(), entry.size(), *macRoman))
            std::memcpy(entry.data(), queueName, QOR_QUEUE_NAME_SIZE);
        return true;
    });
}

// The system of this very printer must be current, because the attributes and isFax are read from
// it. The caller owns the entry; null means that an attribute could not be read.
plist_t CQORAPSystem::printerListEntry(const std::string& printerID, bool isRemote)
{
    std::string model;
    std::string port;
    std::string host;
    std::string inkSet;
    std::string supportLevel;
    std::string manufacturer;
    CQORAPDataManagerSystem& system = *mDataManagerSystemP;
    // The attributes are read before the first node is created, so this return has no tree to
    // free.
    if (system.onGetMachineAttribute("DeviceID", model) != CMorvaneResult::kSuccess
        || system.onGetMachineAttribute("PortName", port) != CMorvaneResult::kSuccess
        || system.onGetMachineAttribute("HostName", host) != CMorvaneResult::kSuccess
        || system.onGetMachineAttribute("InkSetNumCur", inkSet) != CMorvaneResult::kSuccess
        || system.onGetMachineAttribute("QORAPISupportLevel", supportLevel) != CMorvaneResult::kSuccess
        || system.onGetMachineAttribute("Manufacturer", manufacturer) != CMorvaneResult::kSuccess)
        return nullptr;
    plist_t entry = plist_new_dict();
    // A constant is enough, since onQorCreatePrinterList lets only driverless queues get this far.
    plist_dict_set_item(entry, QOR_KEY_IS_AVAILABLE_AIRPRINT, plist_new_bool(1));
    plist_dict_set_item(entry, QOR_KEY_OPENER_SUPPORTED, plist_new_bool(0));
    plist_dict_set_item(entry, QOR_KEY_PRINTER_LIST_NAME, stringNode(printerID));
    plist_dict_set_item(entry, QOR_KEY_PRINTING_SYSTEM, stringNode("4"));
    plist_dict_set_item(entry, QOR_KEY_MODEL_NAME, stringNode(model));
    plist_dict_set_item(entry, QOR_KEY_DEVICE_ID, stringNode("VARNEL " + model));
    plist_dict_set_item(entry, QOR_KEY_PORT_NAME, stringNode(port));
    plist_dict_set_item(entry, QOR_KEY_HOST_NAME, stringNode(host));
    plist_dict_set_item(entry, QOR_KEY_INK_SET, plist_new_uint(uint64_t(std::strtoll(inkSet.c_str(), nullptr, 10))));
    plist_dict_set_item(entry, QOR_KEY_IS_AVAILABLE, plist_new_bool(!isRemote));
    plist_dict_set_item(entry, QOR_KEY_API_SUPPORT_LEVEL,
                        plist_new_uint(uint64_t(std::strtoll(supportLevel.c_str(), nullptr, 10))));
    plist_dict_set_item(entry, QOR_KEY_MANUFACTURER, stringNode(manufacturer));
    plist_dict_set_item(entry, QOR_KEY_IS_FAX, plist_new_bool(isFax()));
    // onQorGetCurrentPrinter searches this array and not the single name above, so the ID has to
    // be in it.
    plist_t names = plist_new_array();
    plist_array_append_item(names, stringNode(printerID));
    plist_dict_set_item(entry, QOR_KEY_PRINTER_LIST_NAME_ARRAY, names);
    return entry;
}

// Each queue becomes the current printer while it is examined, and the last one stays so. When the
// server gives no queues the outputs are not touched; when none of its queues qualifies, list gets
// an empty array. The caller releases the list through onQorDisposePrinterList.
int CQORAPSystem::onQorCreatePrinterList(plist_t* list, plist_t* currentPrinterID, long* index)
{
    if (!DortelEnv::isAboveOSVersion(kMinimumVersion))
        return CMorvaneResult::kNotSupported;
    std::string defaultPrinterID;
    const auto printers = CQORAPPrinter::printerList(&defaultPrinterID);
    if (!printers || printers->empty())
        return CMorvaneResult::kSuccess;
    plist_t entries = plist_new_array();
    for (const CQORAPPrinter& printer : *printers) {
        setPrinterID(printer.printerID);
        // A queue without a PPD (a raw queue, a class) is left out; it does not hide the others.
        if (setupDataManagerSystem() != CMorvaneResult::kSuccess || !mDataManagerSystemP->ppdFileType() || !isAirPrintPrinter())
            continue;
        if (plist_t entry = printerListEntry(printer.printerID, printer.isRemote))
            plist_array_append_item(entries, entry);
    }
    *list = entries;
    if (currentPrinterID && !defaultPrinterID.empty())
        *currentPrinterID = stringNode(defaultPrinterID);
    // No position is worked out here: index gets -1 even when there is a default queue, and
    // onQorGetCurrentPrinter can find its place.
    if (index)
        *index = -1;
    return CMorvaneResult::kSuccess;
}

int CQORAPSystem::onQorDisposePrinterList(plist_t* list)
{
    if (*list)
        plist_free(*list);
    *list = nullptr;
    return CMorvaneResult::kSuccess;
}

// Looks for the server's default queue in a list built by onQorCreatePrinterList. The outputs are
// written only on a match, so a default queue that was left out of the list, for lack of a PPD for
// example, leaves them as they were.
int CQORAPSystem::onQorGetCurrentPrinter(plist_t list, plist_t* queueName, unsigned long* index)
{
    const auto current = CQORAPPrinter::defaultPrinterID();
    if (!current || plist_get_node_type(list) != PLIST_ARRAY)
        return CMorvaneResult::kSuccess;
    const uint32_t count = plist_array_get_size(list);
    for (uint32_t position = 0; position < count; ++position) {
        plist_t names = plist_dict_get_item(plist_array_get_item(list, position), QOR_KEY_PRINTER_LIST_NAME_ARRAY);
        // An entry without a name array ends the whole search, while a name that is not a string
        // is merely skipped.
        if (!names || plist_get_node_type(names) != PLIST_ARRAY)
            return CMorvaneResult::kSuccess;
        for (uint32_t name = 0; name < plist_array_get_size(names); ++name) {
            plist_t node = plist_array_get_item(names, name);
            if (plist_get_node_type(node) != PLIST_STRING)
                continue;
            const char* text = plist_get_string_ptr(node, nullptr);
            if (text && *current == text) {
                // The copy is independent of the list, so the caller frees it separately.
                if (queueName)
                    *queueName = plist_copy(node);
                if (index)
                    *index = position;
                return CMorvaneResult::kSuccess;
            }
        }
    }
    return CMorvaneResult::kSuccess;
}

int CQORAPSystem::onQorGetPrintingInfo(QOR_PRINTINGINF* info)
{
    // Only the first eight bytes are cleared; a later field that the request does not reach keeps
    // what the caller had in it.
    std::memset(info, 0, sizeof(int64_t));
    return runOnSystem(specifiedSystem(), [&](CQORAPDataManagerSystem& system) { system.onGetPaperSizeInfo(info); });
}

int CQORAPSystem::onQorPrintDialogOSX(QOR_PRINTERTYPE* type, int* result)
{
    std::memset(type, 0, sizeof *type);
    *result = 0;
    return CMorvaneResult::kNotSupported;
}

int CQORAPSystem::onQorSetData(QOR_DATAINF* data, void* alert, size_t alertBytes)
{
    // Cleared before the printer is looked up, so the buffer is zero even when the call fails. A
    // refused setting is not reported through it.
    if (alert)
        std::memset(alert, 0, alertBytes);
    return runOnSystem(specifiedSystem(), [&](CQORAPDataManagerSystem& system) { system.onSetData(data); });
}

int CQORAPSystem::onQorGetData(QOR_DATAINF* data, void* alert, size_t alertBytes)
{
    std::memset(data, 0, sizeof *data);
    if (alert)
        std::memset(alert, 0, alertBytes);
    return runOnSystem(specifiedSystem(), [&](CQORAPDataManagerSystem& system) { system.onGetData(data); });
}

int CQORAPSystem::onQorGetRange(QOR_RANGEINF* range)
{
    std::memset(range, 0, sizeof(int64_t));
    return runOnSystem(specifiedSystem(), [&](CQORAPDataManagerSystem& system) { system.onGetRange(range); });
}

int CQORAPSystem::onQorGetStringW(unsigned short* out, long stringID, long value)
{
    // Clearing first covers a missing printer, an empty caption and the terminator after the text.
    if (out)
        std::memset(out, 0, QOR_CAPTION_SIZE * sizeof(unsigned short));
    CQORAPDataManagerSystem* system = specifiedSystem();
    if (!system)
        return CMorvaneResult::kCannotCreate;
    std::string caption;
    if (system->onGetString(stringID, value, caption) != CMorvaneResult::kSuccess || caption.empty() || !out)
        return CMorvaneResult::kSuccess;
    const std::u16string units = QorTextEncoding::utf8ToUtf16(caption);
    // Lengths are counted in UTF-16 units with one kept for the final zero: were QOR_CAPTION_SIZE
    // 8, a caption of 10 units would be cut to 7.
    const size_t count = units.size() < QOR_CAPTION_SIZE - 1 ? units.size() : QOR_CAPTION_SIZE - 1;
    for (size_t index = 0; index < count; ++index)
        out[index] = units[index];
    return CMorvaneResult::kSuccess;
}

int CQORAPSystem::onQorExSetDataOfExtendedItem(long item, QOR_DATA* data)
{
    if (item != QOR_EXITEM_AUTO_DUPLEX)
        return CMorvaneResult::kNotSupported;
    CQORAPDataManagerSystem* system = specifiedSystem();
    if (system)
        system->onSetDataEx(item, data);
    return CMorvaneResult::kSuccess;
}

int CQORAPSystem::onQorExGetDataOfExtendedItem(long item, QOR_DATA* data)
{
    // Zero is what the caller reads when the item is not supported or no printer is specified; the
    // latter still answers success.
    data->value = 0;
    if (item != QOR_EXITEM_AUTO_DUPLEX && item != QOR_EXITEM_PRINT_GAMMA)
        return CMorvaneResult::kNotSupported;
    CQORAPDataManagerSystem* system = specifiedSystem();
    if (system)
        system->onGetDataEx(item, data);
    return CMorvaneResult::kSuccess;
}

int CQORAPSystem::onQorExGetRangeOfExtendedItem(long item, QOR_RANGE* range, QOR_RANGEDATA** entries)
{
    *entries = nullptr;
    std::memset(range, 0, sizeof *range);
    if (item != QOR_EXITEM_AUTO_DUPLEX)
        return CMorvaneResult::kNotSupported;
    CQORAPDataManagerSystem* system = specifiedSystem();
    if (!system)
        return CMorvaneResult::kSuccess;
    const int status = system->onGetRangeEx(item, range, entries);
    // Running out of memory is the one failure passed on; after another the caller has to judge by
    // range and entries.
    return status == CMorvaneResult::kNoMemory ? status : CMorvaneResult::kSuccess;
}

int CQORAPSystem::onQorExCreateSpecifiedFunction(long type, long subID, const void* input, plist_t* output)
{
    static const long kSubIDs[] = {1008, 190, 1};
    if (type < 1 || type > 4)
        return CMorvaneResult::kNotSupported;
    // Types 1 to 3 each accept a single subID (1008, 190 and 1), while type 4 takes whichever
    // comes: type 2 with 190 is answered, type 2 with 1 is a bad argument. The tests on type keep
    // the table index between 0 and 2.
    if (input || (type <= 3 && subID != kSubIDs[type - 1]))
        return CMorvaneResult::kBadArgument;
    plist_t answer = plist_new_dict();
    if (!answer)
        return CMorvaneResult::kCannotCreate;
    // Type 4 alone is reported as supported; the other three get a valid answer holding 0. The
    // dictionary passes to the caller.
    plist_dict_set_item(answer, QOR_KEY_IS_MACHINE_SUPPORT, plist_new_uint(type == 4 ? 1 : 0));
    *output = answer;
    return CMorvaneResult::kSuccess;
}

// Two internal codes have public counterparts and are mapped; the others keep their number, so the
// 5 of a bad argument stays 5.
QOR_RESULT CQORAPSystem::onQorConvertErrCode(int code)
{
    if (code == CMorvaneResult::kNoMemory)
        return QOR_ERR_NO_MEMORY;
    if (code == CMorvaneResult::kCannotCreate)
        return QOR_ERR_PARAMETER;
    return QOR_RESULT(code);
}
