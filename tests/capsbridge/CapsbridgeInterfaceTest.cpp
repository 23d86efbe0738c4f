/*
 * Checks the binary interface of two libraries that export the same functions: names, result
 * codes, handle states and, for one of them, the exact bytes of its records. The parameterised
 * tests run against both, while the others pin down answers of Capsbridge alone. A global pointer
 * selects the library, the fixture's SetUp sets it, and the function macro reads it at each call,
 * so table entries and instance helpers follow the selection. Records are often filled with a
 * marker pattern before a call, which makes visible what the call wrote.
 */
#include "CapsbridgeLibrary.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <cstring>
#include <functional>
#include <set>
#include <vector>

namespace {

// The exact set of shared exports, compared for equality with each library's symbol table. A
// function added to or dropped from the interface has to change here as well.
const std::set<std::string> kInterface{
    "QOR_CreateInstance",
    "QOR_DisposeInstance",
    "QOR_PrinterSpecifies",
    "QOR_SetToDriver",
    "QOR_GetPrintSessionData",
    "QOR_SetPrintSessionData",
    "QOR_GetDisplayPrinterName",
    "QOR_GetModelName",
    "QOR_CreatePrinterList",
    "QOR_DisposePrinterList",
    "QOR_GetCurrentPrinter",
    "QOR_GetPrintingInfo",
    "QOR_PrintDialogOSX",
    "QOR_SetData",
    "QOR_SetDataW",
    "QOR_GetData",
    "QOR_GetDataW",
    "QOR_GetRange",
    "QOR_GetString",
    "QOR_GetStringW",
    "QorPreset_CreateInstance",
    "QorPreset_PrinterSpecifies",
    "QorPreset_SelectPreset",
    "QorPreset_GetPresetOfIndex",
    "QorPreset_GetPresetOfIndexW",
    "QorPreset_SetPresetOfIndex",
    "QorPreset_GetPresetOfPresetID",
    "QorPreset_GetPresetOfPresetIDW",
    "QorPreset_SetPresetOfPresetID",
};

// A library that answers the interface, with what is its own.
struct SdkUnderTest
{
    const char* name;
    // A function rather than a reference, so the library is loaded when a test first asks for it
    // and not while the static descriptions are being built.
    CapsbridgeLibrary& (*library)();
    std::string path;
    // Exported names beyond the interface.
    std::set<std::string> extraExports;
    // Specifying a queue the library does not know: Capsbridge specifies any queue name (a queue
    // without a PPD gets its own settings); the native stand-in knows only the printers its
    // description files describe and refuses others, as a native SDK refuses a foreign printer.
    QOR_RESULT specifyUnknownQueue;
};

// GoogleTest finds this overload by argument-dependent look-up and uses it to print the parameter
// by name.
void PrintTo(const SdkUnderTest& sdk, std::ostream* stream)
{
    *stream << sdk.name;
}

// The stand-in for the native SDK, reading its printer descriptions from an empty folder.
CapsbridgeLibrary& nativeStandIn()
{
    // Declared before the library, so at exit it is destroyed after it and the folder exists for
    // as long as the library does.
    static QTemporaryDir noDescriptions;
    static CapsbridgeLibrary library(QOR_COMMON_LIBRARY);
    // A static initialiser runs once, so the folder is set on the first call, after the library is
    // loaded and before anybody receives it.
    static const bool pointed = [] {
        if (auto setFolder = library.function<void (*)(const char*)>("QorCommonSim_SetDataFolder"))
            setFolder(noDescriptions.path().toUtf8().constData());
        return true;
    }();
    (void)pointed;
    return library;
}

// The two exports beyond the interface are listed so that the export test can demand an exact
// match. QOR_OK is the expected answer for a queue it does not know.
const SdkUnderTest kCapsbridge{"Capsbridge", &CapsbridgeLibrary::shared, CapsbridgeLibrary::path(),
                               {"Capsbridge_SetPPDFolder", "Capsbridge_GetPPDFetchFailure"}, QOR_OK};
const SdkUnderTest kNativeStandIn{
    "NativeStandIn", &nativeStandIn, QOR_COMMON_LIBRARY, {"QorCommonSim_SetDataFolder"}, QOR_ERR_PARAMETER};

// The library the running test calls.
const SdkUnderTest* gSdk = &kCapsbridge;

// Reads gSdk anew at each use, so the same code calls whichever library the running test has
// selected.
#define QOR_FUNCTION(name) gSdk->library().function<name##Func>(#name)

// A library instance in a handle of its own; disposed at the end.
struct Instance
{
    // The state picks the function that creates the instance. With QOR_HANDLE_STATE_NONE nothing
    // is created and the handle stays zeroed, which gives the tests an unused handle.
    explicit Instance(int32_t state)
    {
        if (state == QOR_HANDLE_STATE_INSTANCE)
            QOR_FUNCTION(QOR_CreateInstance)(&handle, 0);
        else if (state == QOR_HANDLE_STATE_PRESET)
            QOR_FUNCTION(QorPreset_CreateInstance)(&handle, 1000);
    }
    // Also runs for a handle that was never created or is already disposed; createAndDisposeTwice
    // checks that this does nothing.
    ~Instance() { QOR_FUNCTION(QOR_DisposeInstance)(&handle); }
    QOR_HANDLE handle{};
};

class CapsbridgeInterface : public ::testing::Test
{
protected:
    // The last argument of setenv replaces a value from the environment, so a developer's real
    // server is not consulted. The parameterised suite inherits this function and gets the same
    // setting.
    static void SetUpTestSuite()
    {
        // No print server answers here: queue look-ups fail at once.
        setenv("CUPS_SERVER", "127.0.0.1:9", 1);
    }
    void SetUp() override { use(kCapsbridge); }
    // Selection and load check sit together in a void function, as ASSERT requires. When loading
    // fails, SetUp has failed and the test body is skipped.
    void use(const SdkUnderTest& sdk)
    {
        gSdk = &sdk;
        ASSERT_TRUE(sdk.library().isLoaded()) << sdk.library().error();
    }
};

// What every library answering the interface must do alike.
class QorInterfaceConformance : public CapsbridgeInterface, public ::testing::WithParamInterface<SdkUnderTest>
{
protected:
    // Replaces the base SetUp instead of extending it, so the parameter decides which library is
    // selected.
    void SetUp() override { use(GetParam()); }
};

// A call of one function with valid pointers, or with its required pointer left out.
struct Call
{
    // Labels a failure and is also the key looked up in kWithoutRequiredPointer, so both spellings
    // have to agree.
    const char* name;
    std::function<QOR_RESULT(QOR_HANDLE*, bool withPointers)> call;
    QOR_RESULT unspecifiedInstance;  // answer in state 1 before any printer was specified
    QOR_RESULT presetInstance;       // answer in state 2
};

// The records are static so that the lambdas can reach them without a capture and after this
// function has returned. They are shared by the entries and keep what earlier calls wrote, so the
// table checks result codes and not contents. The argument is the library's answer for a queue it
// does not know.
std::vector<Call> calls(QOR_RESULT specify)
{
    static QOR_PRINTERTYPE type;
    static QOR_DATAINF data;
    static QOR_RANGEINF range;
    static QOR_PRINTINGINF info;
    static QOR_PRESETDATA preset;
    static QOR_PRESETDATAW presetW;
    static QOR_PRESETINF presetInfo;
    static KRUTIL_FILESPEC fileSpec;
    static unsigned char alert[QOR_ALERT_SIZE];
    static unsigned short alertW[QOR_ALERT_SIZE];
    static unsigned short caption[QOR_CAPTION_SIZE];
    static char names[1][QOR_QUEUE_NAME_SIZE];
    static QorPrintSession* session;
    static plist_t list;
    static long index;
    static int result;
    // The last two numbers of an entry are the answers with valid pointers in state 1 and in state
    // 2. Calls that need a specified printer give 5 in both; most preset calls give 5 in state 1
    // and 11 in state 2. The name look-ups pass a count of 0, so the pointer check is exercised
    // without asking for any queue.
    return {
        {"QOR_SetToDriver", [](QOR_HANDLE* h, bool) { return QOR_FUNCTION(QOR_SetToDriver)(h); }, 5, 5},
        {"QOR_GetPrintSessionData",
         [](QOR_HANDLE* h, bool p) {
             return QOR_FUNCTION(QOR_GetPrintSessionData)(h, p ? &session : nullptr, nullptr, nullptr);
         },
         5, 5},
        {"QOR_SetPrintSessionData",
         [](QOR_HANDLE* h, bool) { return QOR_FUNCTION(QOR_SetPrintSessionData)(h, nullptr, nullptr); }, 5, 5},
        {"QOR_GetDisplayPrinterName",
         [](QOR_HANDLE* h, bool p) { return QOR_FUNCTION(QOR_GetDisplayPrinterName)(h, p ? names : nullptr, names, 0); }, 0, 0},
        {"QOR_GetModelName",
         [](QOR_HANDLE* h, bool p) { return QOR_FUNCTION(QOR_GetModelName)(h, names, p ? names : nullptr, 0); }, 0, 0},
        {"QOR_CreatePrinterList",
         [](QOR_HANDLE* h, bool p) { return QOR_FUNCTION(QOR_CreatePrinterList)(h, p ? &list : nullptr, nullptr, &index); }, 0,
         0},
        {"QOR_DisposePrinterList",
         [](QOR_HANDLE* h, bool p) { return QOR_FUNCTION(QOR_DisposePrinterList)(h, p ? &list : nullptr); }, 0, 0},
        {"QOR_GetCurrentPrinter",
         [](QOR_HANDLE* h, bool p) {
             // The empty array is made for this one call and freed after it, whatever the result.
             // The two output pointers are null, which the call accepts.
             plist_t empty = plist_new_array();
             const QOR_RESULT code = QOR_FUNCTION(QOR_GetCurrentPrinter)(h, p ? empty : nullptr, nullptr, nullptr);
             plist_free(empty);
             return code;
         },
         0, 0},
        {"QOR_GetPrintingInfo", [](QOR_HANDLE* h, bool p) { return QOR_FUNCTION(QOR_GetPrintingInfo)(h, p ? &info : nullptr); },
         5, 5},
        {"QOR_PrintDialogOSX",
         [](QOR_HANDLE* h, bool p) { return QOR_FUNCTION(QOR_PrintDialogOSX)(h, p ? &type : nullptr, &result); }, 11, 11},
        {"QOR_SetData", [](QOR_HANDLE* h, bool p) { return QOR_FUNCTION(QOR_SetData)(h, alert, p ? &data : nullptr); }, 5, 5},
        {"QOR_SetDataW", [](QOR_HANDLE* h, bool p) { return QOR_FUNCTION(QOR_SetDataW)(h, alertW, p ? &data : nullptr); }, 5,
         5},
        {"QOR_GetData", [](QOR_HANDLE* h, bool p) { return QOR_FUNCTION(QOR_GetData)(h, alert, p ? &data : nullptr); }, 5, 5},
        {"QOR_GetDataW", [](QOR_HANDLE* h, bool p) { return QOR_FUNCTION(QOR_GetDataW)(h, alertW, p ? &data : nullptr); }, 5,
         5},
        {"QOR_GetRange", [](QOR_HANDLE* h, bool p) { return QOR_FUNCTION(QOR_GetRange)(h, p ? &range : nullptr); }, 5, 5},
        {"QOR_GetStringW", [](QOR_HANDLE* h, bool) { return QOR_FUNCTION(QOR_GetStringW)(h, caption, 1, 2); }, 5, 5},
        {"QOR_PrinterSpecifies",
         [](QOR_HANDLE* h, bool p) { return QOR_FUNCTION(QOR_PrinterSpecifies)(h, p ? &type : nullptr, "NoSuchQueue"); },
         specify, specify},
        {"QorPreset_PrinterSpecifies",
         [](QOR_HANDLE* h, bool p) { return QOR_FUNCTION(QorPreset_PrinterSpecifies)(h, p ? &type : nullptr, "NoSuchQueue"); },
         5, specify},
        {"QorPreset_SelectPreset",
         [](QOR_HANDLE* h, bool p) {
             return QOR_FUNCTION(QorPreset_SelectPreset)(h, p ? &index : nullptr, &fileSpec, &presetInfo);
         },
         5, 11},
        {"QorPreset_GetPresetOfIndex",
         [](QOR_HANDLE* h, bool p) { return QOR_FUNCTION(QorPreset_GetPresetOfIndex)(h, p ? &preset : nullptr, 0); }, 5, 11},
        {"QorPreset_GetPresetOfIndexW",
         [](QOR_HANDLE* h, bool p) { return QOR_FUNCTION(QorPreset_GetPresetOfIndexW)(h, p ? &presetW : nullptr, 0); }, 5, 11},
        {"QorPreset_SetPresetOfIndex", [](QOR_HANDLE* h, bool) { return QOR_FUNCTION(QorPreset_SetPresetOfIndex)(h, 0, 1); }, 5,
         11},
        {"QorPreset_GetPresetOfPresetID",
         [](QOR_HANDLE* h, bool p) { return QOR_FUNCTION(QorPreset_GetPresetOfPresetID)(h, p ? &preset : nullptr, 0); }, 11,
         11},
        {"QorPreset_GetPresetOfPresetIDW",
         [](QOR_HANDLE* h, bool p) { return QOR_FUNCTION(QorPreset_GetPresetOfPresetIDW)(h, p ? &presetW : nullptr, 0); }, 11,
         11},
        {"QorPreset_SetPresetOfPresetID",
         [](QOR_HANDLE* h, bool) { return QOR_FUNCTION(QorPreset_SetPresetOfPresetID)(h, 0, 1); }, 5, 11},
    };
}

// Functions whose required pointers the table leaves out in the null-pointer case.
const std::set<std::string> kWithoutRequiredPointer{"QOR_SetToDriver", "QOR_SetPrintSessionData", "QOR_GetStringW",
                                                    "QorPreset_SetPresetOfIndex", "QorPreset_SetPresetOfPresetID"};

}  // namespace

TEST_P(QorInterfaceConformance, exportsExactlyTheInterfaceFunctions)
{
    QProcess nm;
    // Lists the dynamic symbols the library defines itself, leaving out those it imports.
    nm.start("nm", {"-D", "--defined-only", QString::fromStdString(GetParam().path)});
    ASSERT_TRUE(nm.waitForFinished());
    std::set<std::string> exported;
    // A line holds address, kind and name, and the last field is the name: "0000000000001139 T
    // QOR_GetData" gives "QOR_GetData".
    for (const QString& line : QString::fromUtf8(nm.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts))
        exported.insert(line.section(' ', -1).toStdString());
    std::set<std::string> expected = kInterface;
    expected.insert(GetParam().extraExports.begin(), GetParam().extraExports.end());
    // Comparing whole sets catches a missing function as well as an unintended export.
    EXPECT_EQ(exported, expected);
    for (const std::string& name : kInterface)
        EXPECT_NE(GetParam().library().symbol(name.c_str()), nullptr) << name;
    // The extended functions are reached through the block in the printer type record and must not
    // appear as symbols.
    EXPECT_EQ(GetParam().library().symbol("QorEx_GetDataOfExtendedItem"), nullptr);
}

TEST_P(QorInterfaceConformance, everyFunctionChecksItsHandleStateAndPointers)
{
    // Each entry gets fresh handles, so a printer specified by one entry cannot change the answer
    // of the next.
    for (const Call& call : calls(GetParam().specifyUnknownQueue)) {
        SCOPED_TRACE(call.name);
        EXPECT_EQ(call.call(nullptr, true), QOR_ERR_PARAMETER);
        Instance none(QOR_HANDLE_STATE_NONE);
        EXPECT_EQ(call.call(&none.handle, true), QOR_ERR_PARAMETER);
        Instance instance(QOR_HANDLE_STATE_INSTANCE);
        EXPECT_EQ(call.call(&instance.handle, true), call.unspecifiedInstance);
        Instance preset(QOR_HANDLE_STATE_PRESET);
        EXPECT_EQ(call.call(&preset.handle, true), call.presetInstance);
        // The listed functions ignore withPointers, so a second call would only repeat the one
        // above.
        if (!kWithoutRequiredPointer.count(call.name)) {
            // The pointer check comes before the other answers: QorPreset_SelectPreset gives 11 in
            // this state with valid pointers, but a parameter error without its index.
            EXPECT_EQ(call.call(&preset.handle, false), QOR_ERR_PARAMETER);
        }
        // A handle in a valid state without an instance.
        QOR_HANDLE empty{QOR_HANDLE_STATE_PRESET, 0, nullptr};
        EXPECT_EQ(call.call(&empty, true), QOR_ERR_PARAMETER);
    }
    // This function answers QOR_OK even without a handle, so it does not fit the table and is
    // checked here.
    EXPECT_EQ(QOR_FUNCTION(QOR_GetString)(nullptr, nullptr, 1, 1), QOR_OK);
}

TEST_P(QorInterfaceConformance, createAndDisposeTwice)
{
    QOR_HANDLE handle{};
    EXPECT_EQ(QOR_FUNCTION(QOR_CreateInstance)(nullptr, 0), QOR_ERR_PARAMETER);
    ASSERT_EQ(QOR_FUNCTION(QOR_CreateInstance)(&handle, 0), QOR_OK);
    EXPECT_EQ(handle.state, QOR_HANDLE_STATE_INSTANCE);
    EXPECT_NE(handle.system, nullptr);
    QOR_FUNCTION(QOR_DisposeInstance)(&handle);
    EXPECT_EQ(handle.state, QOR_HANDLE_STATE_NONE);
    EXPECT_EQ(handle.system, nullptr);
    QOR_FUNCTION(QOR_DisposeInstance)(&handle);  // nothing happens
    QOR_FUNCTION(QOR_DisposeInstance)(nullptr);
    // The disposed handle is used again for the other kind of instance, which shows that disposing
    // leaves nothing behind that blocks a new one.
    ASSERT_EQ(QOR_FUNCTION(QorPreset_CreateInstance)(&handle, 1000), QOR_OK);
    EXPECT_EQ(handle.state, QOR_HANDLE_STATE_PRESET);
    QOR_FUNCTION(QOR_DisposeInstance)(&handle);
    EXPECT_EQ(handle.state, QOR_HANDLE_STATE_NONE);
}

TEST_P(QorInterfaceConformance, presetCallsClearTheirRecordsAndOfferNothing)
{
    Instance preset(QOR_HANDLE_STATE_PRESET);
    QOR_PRESETDATAW data;
    // The pattern has no zero byte, so each zero counted below was written by the call. The record
    // has to be cleared although the answer is "not supported".
    std::memset(&data, 0xAB, sizeof data);
    EXPECT_EQ(QOR_FUNCTION(QorPreset_GetPresetOfIndexW)(&preset.handle, &data, 0), QOR_ERR_NOT_SUPPORTED);
    EXPECT_EQ(std::count(data.bytes, data.bytes + sizeof data.bytes, 0), long(sizeof data.bytes));
    // Starts away from 0, as result does below, so that the reset is visible.
    long index = 7;
    QOR_PRESETINF info{};
    KRUTIL_FILESPEC spec{};
    EXPECT_EQ(QOR_FUNCTION(QorPreset_SelectPreset)(&preset.handle, &index, &spec, &info), QOR_ERR_NOT_SUPPORTED);
    EXPECT_EQ(index, 0);
    QOR_PRINTERTYPE type;
    std::memset(&type, 0xAB, sizeof type);
    int result = 9;
    EXPECT_EQ(QOR_FUNCTION(QOR_PrintDialogOSX)(&preset.handle, &type, &result), QOR_ERR_NOT_SUPPORTED);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(type.printerType, 0);
}

// The lambda names each instance after its library, so a test reads as
// Sdk/QorInterfaceConformance.createAndDisposeTwice/Capsbridge. GoogleTest needs these names to be
// unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Sdk, QorInterfaceConformance, ::testing::Values(kCapsbridge, kNativeStandIn),
                         [](const ::testing::TestParamInfo<SdkUnderTest>& info) { return std::string(info.param.name); });

// Capsbridge's own answers.

// A queue whose PPD cannot be fetched: specifying it still answers 0 and the settings are
// the library's own three; the records show it byte for byte.
TEST_F(CapsbridgeInterface, missingPPDGivesTheLibrarysOwnSettingsByteForByte)
{
    Instance instance(QOR_HANDLE_STATE_PRESET);
    QOR_PRINTERTYPE type;
    std::memset(&type, 0xAB, sizeof type);
    type.printerType = 99;
    ASSERT_EQ(QOR_FUNCTION(QorPreset_PrinterSpecifies)(&instance.handle, &type, "NoSuchQueue"), QOR_OK);

    // Printer type: the fixed machine attributes at their offsets, zero elsewhere.
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&type);
    // Pairs of byte offset and expected 64-bit word. An offset that is not listed must hold 0:
    // offset 32 expects 2012, offset 24 expects 0.
    const std::vector<std::pair<size_t, int64_t>> words{{0, 3}, {8, 1}, {16, 1}, {32, 2012}, {40, 3}, {48, 9}, {352, 8}};
    for (size_t offset = 0; offset < sizeof type; offset += 8) {
        // The pointer's value differs from run to run, so it is left out here and the block behind
        // it is checked below.
        if (offset == 56)
            continue;  // the block pointer
        int64_t expected = 0;
        for (const auto& [at, value] : words)
            expected = at == offset ? value : expected;
        int64_t word = 0;
        // Copying the bytes reads the word without alignment or aliasing trouble.
        std::memcpy(&word, bytes + offset, 8);
        EXPECT_EQ(word, expected) << "offset " << offset;
    }
    ASSERT_NE(type.extendedFunctions, nullptr);
    const QOR_EXTENDED_FUNCTIONS& block = *type.extendedFunctions;
    // The block carries the instance it belongs to; callers hand this context back with each
    // extended call.
    EXPECT_EQ(block.context, instance.handle.system);
    EXPECT_NE(block.setDataOfExtendedItem, nullptr);
    EXPECT_NE(block.getDataOfExtendedItem, nullptr);
    EXPECT_NE(block.getRangeOfExtendedItem, nullptr);
    EXPECT_NE(block.createSpecifiedFunction, nullptr);
    EXPECT_EQ(block.getPaperSizeDictionary, nullptr);
    EXPECT_EQ(block.getDiscInfoDictionary, nullptr);

    // Settings: margins, copies and orientation 1, every set flag 0.
    QOR_DATAINF data;
    std::memset(&data, 0xAB, sizeof data);
    unsigned short alert[QOR_ALERT_SIZE];
    std::memset(alert, 0xAB, sizeof alert);
    ASSERT_EQ(QOR_FUNCTION(QOR_GetDataW)(&instance.handle, alert, &data), QOR_OK);
    EXPECT_EQ(std::count(alert, alert + QOR_ALERT_SIZE, 0), QOR_ALERT_SIZE);
    const unsigned char* dataBytes = reinterpret_cast<const unsigned char*>(&data);
    for (size_t offset = 0; offset < sizeof data; ++offset) {
        // Each value is a 64-bit word holding 1, stored with its low byte first, so one byte is 1
        // and its seven neighbours are 0.
        const bool isOne = offset == 120 || offset == 480 || offset == 600;
        EXPECT_EQ(dataBytes[offset], isOne ? 1 : 0) << "offset " << offset;
    }

    // Ranges: only the margins list ("1", "2") and the quality head's fixed word.
    QOR_RANGEINF range;
    std::memset(&range, 0xAB, sizeof range);
    ASSERT_EQ(QOR_FUNCTION(QOR_GetRange)(&instance.handle, &range), QOR_OK);
    const unsigned char* rangeBytes = reinterpret_cast<const unsigned char*>(&range);
    // The list has two entries 112 bytes apart. The first has its value 1 at 6928 and another 1 at
    // 6936; the second has its value 2 at 7040 and a 1 at 7048. The count 2 stands at 6832, and
    // 33912 is the quality head's word.
    const std::set<size_t> ones{6832 /* count 2 is written below */, 6928, 6936, 6936 + 112, 33912};
    for (size_t offset = 0; offset < sizeof range; ++offset) {
        unsigned expected = ones.count(offset) ? 1 : 0;
        if (offset == 6832)
            expected = 2;
        if (offset == 6928 + 112)
            expected = 2;
        EXPECT_EQ(rangeBytes[offset], expected) << "offset " << offset;
    }

    // Printing information: portrait, no paper, 360 dpi; the tail is left as it was.
    QOR_PRINTINGINF info;
    std::memset(&info, 0xAB, sizeof info);
    ASSERT_EQ(QOR_FUNCTION(QOR_GetPrintingInfo)(&instance.handle, &info), QOR_OK);
    EXPECT_EQ(info.orientation, 1);
    EXPECT_EQ(info.paperHeight, 0);
    EXPECT_EQ(info.resolutionVertical, 360);
    EXPECT_EQ(info.printerResolutionHorizontal, 360);
    EXPECT_EQ(info.leftMargin, 0);
    // These 256 bytes from offset 920 on must still hold the pattern, so the library may not clear
    // the record as a whole.
    const unsigned char* tail = reinterpret_cast<const unsigned char*>(&info) + 920;
    EXPECT_EQ(std::count(tail, tail + 256, 0xAB), 256);

    unsigned short caption[QOR_CAPTION_SIZE];
    std::memset(caption, 0xAB, sizeof caption);
    // A caption that does not exist is no error: the answer is QOR_OK and the buffer is cleared
    // throughout.
    EXPECT_EQ(QOR_FUNCTION(QOR_GetStringW)(&instance.handle, caption, 5, 1), QOR_OK);
    EXPECT_EQ(std::count(caption, caption + QOR_CAPTION_SIZE, 0), QOR_CAPTION_SIZE);
}

TEST_F(CapsbridgeInterface, extendedFunctionsAnswerTheirItems)
{
    Instance instance(QOR_HANDLE_STATE_PRESET);
    QOR_PRINTERTYPE type{};
    ASSERT_EQ(QOR_FUNCTION(QorPreset_PrinterSpecifies)(&instance.handle, &type, "NoSuchQueue"), QOR_OK);
    const QOR_EXTENDED_FUNCTIONS& block = *type.extendedFunctions;
    void* context = block.context;

    QOR_DATA item{};
    // A stale value, so that the 220 below has to come from the call.
    item.value = 77;
    ASSERT_EQ(block.getDataOfExtendedItem(QOR_EXITEM_PRINT_GAMMA, &item, context), QOR_OK);
    EXPECT_EQ(item.value, 220);
    EXPECT_EQ(item.isSet, 1);
    EXPECT_EQ(block.getDataOfExtendedItem(92, &item, context), QOR_ERR_NOT_SUPPORTED);
    // A refused item is still reset, so the 220 from the previous call does not linger as if it
    // were an answer.
    EXPECT_EQ(item.value, 0);
    EXPECT_EQ(block.setDataOfExtendedItem(90, &item, context), QOR_ERR_NOT_SUPPORTED);
    EXPECT_EQ(block.getDataOfExtendedItem(QOR_EXITEM_PRINT_GAMMA, nullptr, context), QOR_ERR_PARAMETER);
    EXPECT_EQ(block.getDataOfExtendedItem(QOR_EXITEM_PRINT_GAMMA, &item, nullptr), QOR_ERR_PARAMETER);

    QOR_RANGE head;
    std::memset(&head, 0xAB, sizeof head);
    // Starts as a non-null pointer, so the null expected after the refusal proves that the call
    // reset it.
    QOR_RANGEDATA* entries = reinterpret_cast<QOR_RANGEDATA*>(&head);
    EXPECT_EQ(block.getRangeOfExtendedItem(5, &head, &entries, context), QOR_ERR_NOT_SUPPORTED);
    EXPECT_EQ(entries, nullptr);
    EXPECT_EQ(head.count, 0);

    // A support of -1 means that no dictionary may come back; otherwise it is the number expected
    // under the machine support key. Type 4 with sub-ID 12345 answers 0 and a support of 1, while
    // type 5 answers 11 and leaves the pointer null.
    struct Case
    {
        long type;
        long subID;
        bool withInput;
        QOR_RESULT code;
        int64_t support;
    };
    const int input = 0;
    for (const Case& testCase :
         {Case{1, 1008, false, 0, 0}, Case{2, 190, false, 0, 0}, Case{3, 1, false, 0, 0}, Case{4, 12345, false, 0, 1},
          Case{1, 1, false, 5, -1}, Case{4, 0, true, 5, -1}, Case{5, 0, false, 11, -1}}) {
        plist_t answer = nullptr;
        EXPECT_EQ(block.createSpecifiedFunction(testCase.type, testCase.subID, testCase.withInput ? &input : nullptr, &answer,
                                                context),
                  testCase.code)
            << testCase.type;
        // A refused request has nothing to read or free, so the loop goes on to the next case.
        if (testCase.support < 0) {
            EXPECT_EQ(answer, nullptr);
            continue;
        }
        ASSERT_NE(answer, nullptr);
        // Neither 0 nor 1, so a key that is absent cannot pass for a real answer.
        uint64_t support = 9;
        plist_get_uint_val(plist_dict_get_item(answer, QOR_KEY_IS_MACHINE_SUPPORT), &support);
        EXPECT_EQ(int64_t(support), testCase.support);
        // The dictionary belongs to the caller, who frees it after each successful request.
        plist_free(answer);
    }
}
