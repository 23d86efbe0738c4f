/*
 * Drives the library through its exported functions against the real print queues of a CUPS
 * fixture, one photo printer and one plain printer. A helper creates an instance, specifies it to
 * a queue and disposes it, while the tests set items, read the resulting record back and compare
 * it with the queue's PPD or with an earlier record. The fixture and the loaded library are shared
 * by the tests, whereas each test makes its own instances. Creating an instance has to come before
 * specifying a printer, and specifying before settings are exchanged.
 */
#include "CapsbridgeLibrary.h"
#include "CupsFixture.h"

#include <QorPrintObjects.h>

#include <gtest/gtest.h>

#include <QProcess>
#include <QScopeGuard>

#include <cups/ppd.h>

#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>

namespace {

// One name yields both the function pointer type, with Func appended, and the symbol to look up,
// so the two cannot drift apart: QOR_GetRange becomes function<QOR_GetRangeFunc>("QOR_GetRange").
#define QOR_FUNCTION(name) CapsbridgeLibrary::shared().function<name##Func>(#name)

// A missing or non-string node gives a marker text, so a comparison fails readably instead of
// building a std::string from a null pointer. The node still belongs to the dictionary and is not
// freed here.
std::string textOf(plist_t dictionary, const char* key)
{
    plist_t node = plist_dict_get_item(dictionary, key);
    if (!node || plist_get_node_type(node) != PLIST_STRING)
        return "(missing)";
    return plist_get_string_ptr(node, nullptr);
}

// The value starts at 0, so a look-up that writes nothing reads as false.
bool boolOf(plist_t dictionary, const char* key)
{
    uint8_t value = 0;
    plist_get_bool_val(plist_dict_get_item(dictionary, key), &value);
    return value != 0;
}

// One library instance specified to a queue of the fixture.
struct SpecifiedPrinter
{
    // The two results are stored rather than asserted, because GoogleTest's fatal assertions
    // cannot be used in a constructor. They start at -1, and a test that depends on them checks
    // them itself.
    explicit SpecifiedPrinter(const std::string& queue)
    {
        QorPreset_CreateInstanceFunc create = QOR_FUNCTION(QorPreset_CreateInstance);
        created = create(&handle, 1000);
        char name[QOR_QUEUE_NAME_SIZE] = {};
        // Copying at most one byte less than the buffer into zeroed memory keeps the name
        // terminated, even when the queue name is too long and gets cut.
        std::strncpy(name, queue.c_str(), sizeof name - 1);
        // A marker value, so that a test can see that specifying the printer wrote the record.
        type.printerType = 99;
        specified = QOR_FUNCTION(QorPreset_PrinterSpecifies)(&handle, &type, name);
    }
    ~SpecifiedPrinter() { QOR_FUNCTION(QOR_DisposeInstance)(&handle); }

    QOR_DATAINF data()
    {
        QOR_DATAINF record;
        unsigned short alert[QOR_ALERT_SIZE];
        EXPECT_EQ(QOR_FUNCTION(QOR_GetDataW)(&handle, alert, &record), QOR_OK);
        return record;
    }
    // Items that are not listed keep isSet at 0. Listed items travel in one call, which lets a
    // test submit settings that belong together. The call is expected to answer QOR_OK even when
    // the printer cannot take a value, so a refusal shows only in the next data().
    void set(std::initializer_list<std::pair<int, int64_t>> items)
    {
        QOR_DATAINF record{};
        for (const auto& [item, value] : items) {
            record.items[item].value = value;
            record.items[item].isSet = 1;
        }
        unsigned short alert[QOR_ALERT_SIZE];
        EXPECT_EQ(QOR_FUNCTION(QOR_SetDataW)(&handle, alert, &record), QOR_OK);
    }
    QOR_PRINTINGINF printingInfo()
    {
        QOR_PRINTINGINF info{};
        EXPECT_EQ(QOR_FUNCTION(QOR_GetPrintingInfo)(&handle, &info), QOR_OK);
        return info;
    }

    QOR_HANDLE handle{};
    QOR_PRINTERTYPE type{};
    QOR_RESULT created = -1;
    QOR_RESULT specified = -1;
};

// The extents of a PPD page size in 1/360 inch: paper height and width, printable height and width.
// The paper's extents are rounded down to whole units, the margins of the imageable area up, and
// the printable area is what they leave.
std::array<int64_t, 4> ppdExtents(const QString& ppdPath, const char* sizeName)
{
    ppd_file_t* ppd = ppdOpenFile(ppdPath.toLocal8Bit().constData());
    EXPECT_NE(ppd, nullptr);
    ppd_size_t* size = ppd ? ppdPageSize(ppd, sizeName) : nullptr;
    EXPECT_NE(size, nullptr) << sizeName;
    std::array<int64_t, 4> extents{};
    if (size) {
        // A point is 1/72 inch, so 5 units make one point. The small tolerance keeps a product
        // that lands just beside a whole number from being rounded a full unit away.
        const auto down = [](double points) { return int64_t(std::floor(points * 5.0 + 1e-6)); };
        const auto up = [](double points) { return int64_t(std::ceil(points * 5.0 - 1e-6)); };
        const double length = size->length;
        const double width = size->width;
        // PPD coordinates start at the lower left corner, so the top margin is length minus top
        // and the right margin width minus right. With length 841.89 and margins of 8.5 points
        // above and below, the paper is 4209 units, each margin rounds up from 42.5 to 43, and
        // 4123 units remain printable.
        extents = {down(length), down(width), down(length) - up(length - size->top) - up(size->bottom),
                   down(width) - up(size->left) - up(width - size->right)};
    }
    ppdClose(ppd);
    return extents;
}

class CapsbridgeDriverless : public ::testing::Test
{
protected:
    // A failed assertion here keeps the test body from running, so the tests can rely on a running
    // print server, a loaded library and both queue names.
    void SetUp() override
    {
        CupsFixture& fixture = CupsFixture::shared();
        ASSERT_TRUE(fixture.isRunning()) << fixture.errorString().toStdString();
        ASSERT_TRUE(CapsbridgeLibrary::shared().isLoaded()) << CapsbridgeLibrary::shared().error();
        photoQueue = fixture.photoQueue().toStdString();
        plainQueue = fixture.plainQueue().toStdString();
    }
    std::string photoQueue;
    std::string plainQueue;
};

}  // namespace

TEST_F(CapsbridgeDriverless, printerListHoldsTheMakersQueuesAndSkipsARawQueue)
{
    // The user's default queue (here through LPDEST) is the list's current printer.
    qputenv("LPDEST", QByteArray::fromStdString(photoQueue));
    // Runs on every way out of the test, including a failed ASSERT, so the following tests do not
    // inherit this default printer.
    const auto restoreDefault = qScopeGuard([] { qunsetenv("LPDEST"); });
    // A raw queue has no PPD: it is left out and does not hide the others.
    QProcess lpadmin;
    lpadmin.start("lpadmin", {"-p", "Varnel_Raw", "-E", "-v", "ipp://127.0.0.1:1/ipp/print"});
    ASSERT_TRUE(lpadmin.waitForFinished());
    ASSERT_EQ(lpadmin.exitCode(), 0) << lpadmin.readAllStandardError().toStdString();

    QOR_HANDLE handle{};
    ASSERT_EQ(QOR_FUNCTION(QorPreset_CreateInstance)(&handle, 1000), QOR_OK);
    plist_t list = nullptr;
    plist_t current = nullptr;
    long index = 0;
    ASSERT_EQ(QOR_FUNCTION(QOR_CreatePrinterList)(&handle, &list, &current, &index), QOR_OK);
    ASSERT_NE(list, nullptr);
    // The current printer is reported through its name, while the index stays at -1.
    EXPECT_EQ(index, -1);
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(std::string(plist_get_string_ptr(current, nullptr)), photoQueue);
    // The name is a node of its own, separate from the list, and the caller frees it.
    plist_free(current);
    ASSERT_EQ(plist_array_get_size(list), 2u);
    for (uint32_t position = 0; position < 2; ++position) {
        plist_t entry = plist_array_get_item(list, position);
        const std::string queue = textOf(entry, QOR_KEY_PRINTER_LIST_NAME);
        // Either queue may come first; the list's order is not part of the expectation.
        EXPECT_TRUE(queue == photoQueue || queue == plainQueue) << queue;
        EXPECT_EQ(textOf(entry, QOR_KEY_MANUFACTURER), "Varnel");
        EXPECT_EQ(textOf(entry, QOR_KEY_PRINTING_SYSTEM), "4");
        EXPECT_EQ(textOf(entry, QOR_KEY_PORT_NAME), "TCP/IP");
        EXPECT_EQ(textOf(entry, QOR_KEY_DEVICE_ID), "VARNEL " + textOf(entry, QOR_KEY_MODEL_NAME));
        EXPECT_TRUE(boolOf(entry, QOR_KEY_IS_AVAILABLE_AIRPRINT));
        EXPECT_TRUE(boolOf(entry, QOR_KEY_IS_AVAILABLE));
        EXPECT_FALSE(boolOf(entry, QOR_KEY_IS_FAX));
        plist_t names = plist_dict_get_item(entry, QOR_KEY_PRINTER_LIST_NAME_ARRAY);
        ASSERT_EQ(plist_array_get_size(names), 1u);
        EXPECT_EQ(std::string(plist_get_string_ptr(plist_array_get_item(names, 0), nullptr)), queue);
    }

    char queues[2][QOR_QUEUE_NAME_SIZE] = {};
    std::strcpy(queues[0], photoQueue.c_str());
    std::strcpy(queues[1], "NoSuchQueue");
    char names[2][QOR_QUEUE_NAME_SIZE] = {};
    ASSERT_EQ(QOR_FUNCTION(QOR_GetDisplayPrinterName)(&handle, names, queues, 2), QOR_OK);
    EXPECT_STREQ(names[0], "KM-50 Series");
    EXPECT_STREQ(names[1], "NoSuchQueue");  // unknown queues keep their name
    // The count is 1 here, so only the first queue is asked. Model name and display name are
    // different answers for the same queue: "Printer" against "KM-50 Series".
    ASSERT_EQ(QOR_FUNCTION(QOR_GetModelName)(&handle, names, queues, 1), QOR_OK);
    EXPECT_STREQ(names[0], "Printer");

    ASSERT_EQ(QOR_FUNCTION(QOR_DisposePrinterList)(&handle, &list), QOR_OK);
    EXPECT_EQ(list, nullptr);
    QOR_FUNCTION(QOR_DisposeInstance)(&handle);
}

TEST_F(CapsbridgeDriverless, printingInformationAgreesWithThePPDInEverySetting)
{
    SpecifiedPrinter photo(photoQueue);
    ASSERT_EQ(photo.created, QOR_OK);
    ASSERT_EQ(photo.specified, QOR_OK);
    EXPECT_EQ(photo.type.printerType, 1);
    EXPECT_NE(photo.type.extendedFunctions, nullptr);

    // The range record is tens of kilobytes large, so it lives on the heap.
    auto range = std::make_unique<QOR_RANGEINF>();
    ASSERT_EQ(QOR_FUNCTION(QOR_GetRange)(&photo.handle, range.get()), QOR_OK);
    EXPECT_EQ(range->paperSource.count, 2);
    EXPECT_EQ(range->printQuality.count, 3);

    const QString ppd = CupsFixture::shared().ppdPath(QString::fromStdString(photoQueue));
    // Margins value 2 goes with a borderless page size, value 1 with an ordinary one. Each size
    // number has to lead to the PPD page size named beside it.
    struct Case
    {
        int64_t margins;
        int64_t size;
        const char* ppdName;
    };
    for (const Case& testCase : {Case{1, 1, "A4"}, Case{2, 72, "4x6.Borderless"}, Case{1, 76, "5x7"}}) {
        photo.set({{QOR_ITEM_MARGINS, testCase.margins}, {QOR_ITEM_PAPER_SIZE, testCase.size}});
        const QOR_DATAINF data = photo.data();
        EXPECT_EQ(data.items[QOR_ITEM_PAPER_SIZE].value, testCase.size);
        const QOR_PRINTINGINF info = photo.printingInfo();
        const auto extents = ppdExtents(ppd, testCase.ppdName);
        EXPECT_EQ(info.paperHeight, extents[0]) << testCase.ppdName;
        EXPECT_EQ(info.paperWidth, extents[1]) << testCase.ppdName;
        EXPECT_EQ(info.printableHeight, extents[2]) << testCase.ppdName;
        EXPECT_EQ(info.printableWidth, extents[3]) << testCase.ppdName;
        // With borderless margins the printer's own paper height is reported as 0, while
        // paperHeight above still holds the size from the PPD.
        EXPECT_EQ(info.printerPaperHeight, testCase.margins == 2 ? 0 : extents[0]);

        QorPrintSession* session = nullptr;
        QorPrintSettings* settings = QorPrintSettingsCreate();
        ASSERT_EQ(QOR_FUNCTION(QOR_GetPrintSessionData)(&photo.handle, &session, nullptr, settings), QOR_OK);
        EXPECT_STREQ(QorPrintSessionGetCurrentPrinter(session), photoQueue.c_str());
        EXPECT_STREQ(QorPrintSettingsGetValue(settings, "PageSize"), testCase.ppdName);
        QorPrintObjectRelease(settings);
    }
}

TEST_F(CapsbridgeDriverless, discModeIsDetectableOnTheDiscTrayPrinterOnly)
{
    SpecifiedPrinter photo(photoQueue);
    // Source, size, media and feed for a disc are sent in a single call, as one consistent
    // combination.
    photo.set({{QOR_ITEM_PAPER_SOURCE, 2}, {QOR_ITEM_PAPER_SIZE, 1000}, {QOR_ITEM_MEDIA_TYPE, 127}, {QOR_ITEM_PAPER_FEED, 21}});
    QOR_DATAINF data = photo.data();
    EXPECT_EQ(data.items[QOR_ITEM_PAPER_SIZE].value, 1000);
    EXPECT_EQ(data.items[QOR_ITEM_PAPER_FEED].value, 21);
    EXPECT_EQ(data.items[QOR_ITEM_MEDIA_TYPE].value, 127);

    unsigned short caption[QOR_CAPTION_SIZE] = {};
    ASSERT_EQ(QOR_FUNCTION(QOR_GetStringW)(&photo.handle, caption, 7, 21), QOR_OK);
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(caption)), u"Printable disc");

    SpecifiedPrinter plain(plainQueue);
    // Size and feed are tried in separate calls, so each has to be refused on its own merits and
    // not because of the other.
    plain.set({{QOR_ITEM_PAPER_SIZE, 1000}});
    plain.set({{QOR_ITEM_PAPER_FEED, 21}});
    data = plain.data();
    EXPECT_NE(data.items[QOR_ITEM_PAPER_SIZE].value, 1000);
    EXPECT_NE(data.items[QOR_ITEM_PAPER_FEED].value, 21);
}

TEST_F(CapsbridgeDriverless, refusedSourceAndUnknownChoiceChangeNothing)
{
    SpecifiedPrinter plain(plainQueue);
    const QOR_DATAINF before = plain.data();
    plain.set({{QOR_ITEM_MARGINS, 2}});        // no borderless sizes
    plain.set({{QOR_ITEM_MEDIA_TYPE, 65}});    // no photo paper
    plain.set({{QOR_ITEM_PAPER_SOURCE, 60}});  // no such source
    const QOR_DATAINF after = plain.data();
    // Compares the whole records, set flags included, so a refused value that disturbed some other
    // item would show up too.
    EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0);
    EXPECT_EQ(after.items[QOR_ITEM_MARGINS].value, 1);
    EXPECT_EQ(after.items[QOR_ITEM_PAPER_SOURCE].value, 2);
}
