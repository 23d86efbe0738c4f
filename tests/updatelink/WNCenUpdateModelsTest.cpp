/*
 * Checks how the service's text is split into records and how the different list classes keep,
 * drop or merge them. A list runs from the last record of the text to the first, which decides
 * both the expected orders and which of two duplicates survives. The helpers write records in the
 * service's form and shorten a list to name and version pairs, so that whole results can be
 * compared at once.
 */
#include "WNCenBundleSoftware.h"
#include "WNCenFWUpdateBody.h"
#include "WNCenPSDriver.h"
#include "WNCenPrinterDriver.h"
#include "WNCenProductSoftwareInfo.h"
#include "WNCenUpdateModels.h"

#include <gtest/gtest.h>

namespace {

// One record as the service writes it: an empty line, the header, then the key lines.
QString record(const QString& name, const QString& version, const QString& freeField = {})
{
    // The CR LF in front lets records be joined end to end, as it keeps the header apart from the
    // key line before it.
    QString text = QStringLiteral("\r\n[%1;Win;MacI10]\r\nDriverVersion=%2").arg(name, version);
    if (!freeField.isEmpty())
        text += QStringLiteral("\r\nScannerDriver=") + freeField;
    return text;
}

// "name=version" per record, in list order.
QStringList summary(const std::shared_ptr<WNCenUpdateModels>& list)
{
    QStringList result;
    // A missing list and a list without records are different results, so the first gets a marker
    // of its own.
    if (!list)
        return {QStringLiteral("(none)")};
    // A question mark stands for a field the record did not set.
    for (const auto& model : list->updateModels())
        result.append(model->name().value_or(QStringLiteral("?")) + QLatin1Char('=')
                      + model->version().value_or(QStringLiteral("?")));
    return result;
}

}  // namespace

TEST(WNCenUpdateModels, completesRecordsAtTheOrdinaryLineAboveTheirHeader)
{
    struct Case
    {
        const char* what;
        QString text;
        QStringList expected;
    };
    // Records are read from the bottom up, and one is complete when an ordinary line, such as an
    // empty one, stands above its header. In the four-line twin A has no line above it and B has a
    // key line, so neither completes. The order also explains the messages: a message above a
    // finished record comes too late to harm it, but inside the record it ends the reading first.
    // Without a MacI10 record there is no list.
    const Case cases[] = {
        {"six lines", QStringLiteral("\n[A;MacI10]\nDriverVersion=1\n\n[B;MacI10]\nDriverVersion=2"), {"B=2", "A=1"}},
        {"the four-line twin", QStringLiteral("[A;MacI10]\nDriverVersion=1\n[B;MacI10]\nDriverVersion=2"), {"(none)"}},
        {"mixed line ends",
         QStringLiteral("\r\n[A;MacI10]\u2028DriverVersion=1\u0085\x0b[B;MacI10]\x0c")
             + QStringLiteral("DriverVersion=2\u2029"),
         {"B=2", "A=1"}},
        {"other platforms only", QStringLiteral("\n[A;Win]\nDriverVersion=1"), {"(none)"}},
        {"a message above a record keeps the record",
         QStringLiteral("Message=Maintenance tonight\n\n[A;MacI10]\nDriverVersion=1"),
         {"A=1"}},
        {"a message inside the only record ends before it completes",
         QStringLiteral("\n[A;MacI10]\nMessage=Closed\nDriverVersion=1"),
         {"(none)"}},
        {"a location holding [ and ; is a header",
         QStringLiteral("\n[A;MacI10]\nDriverLocation=http://h/x[1;MacI10]\n"),
         {"A=?"}},
        {"a line with ; before [ is ordinary",
         QStringLiteral("[A;MacI10]\nDriverVersion=1\nnote; see [B]\n[B;MacI10]\nDriverVersion=2"),
         {"B=2"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(summary(WNCenUpdateModels::initWithDataString(c.text)), c.expected) << c.what;
    // A missing text gives a null list, like a text without usable records.
    EXPECT_EQ(WNCenUpdateModels::initWithDataString(std::nullopt), nullptr);
}

TEST(WNCenUpdateModels, readsLocationSizeAndFreeFieldPerRecord)
{
    // B stands above A, so A is completed first: B must not inherit A's size.
    const QString text
        = QStringLiteral("\r\n[B;MacI10]\r\nDriverVersion=2\r\n"
                         "\r\n[A;MacI10]\r\nDriverLocation=https://dl.example/a b/A.zip\r\nDriverSize=  +4096kB\r\n"
                         "ScannerDriver=Scan A\r\n");
    const auto list = WNCenUpdateModels::initWithDataString(text);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 2);
    // Index 0 is A, because the last record of the text comes first.
    const auto a = list->moodelAtIndex(0);
    const auto b = list->moodelAtIndex(1);
    // The location in the text has a raw space, which the address encodes as %20.
    EXPECT_EQ(a->downloadURL()->toString(QUrl::FullyEncoded), QStringLiteral("https://dl.example/a%20b/A.zip"));
    // Leading spaces, a plus sign and the unit after the digits are tolerated; kB does not scale
    // the number.
    EXPECT_EQ(a->size(), 4096u);
    EXPECT_EQ(a->scannerDriver(), QStringLiteral("Scan A"));
    EXPECT_EQ(b->size(), 0u) << "a record without a size line never takes another record's size";
    EXPECT_FALSE(b->downloadURL());
    // An index past the end gives null, so callers can probe without checking the count.
    EXPECT_EQ(list->moodelAtIndex(2), nullptr);
    // B has no free field and adds no empty entry.
    EXPECT_EQ(list->scanerDrivers(), QStringList{QStringLiteral("Scan A")});
    EXPECT_EQ(b->description(), QStringLiteral("name = B\nversion = 2\ndownloadURL = (null)\nsize = 0\nscanner = (null)\n"));
}

TEST(WNCenUpdateModels, namesFilterAndLookups)
{
    const QString text = record(QStringLiteral("VARNEL PX-1"), QStringLiteral("1"))
        + record(QStringLiteral("PX-2"), QStringLiteral("2")) + record(QStringLiteral("OTHER"), QStringLiteral("3"));
    // The VARNEL prefix is ignored on either side: PX-1 keeps the record "VARNEL PX-1", and
    // "VARNEL PX-2" keeps the record PX-2. OTHER matches neither name and is dropped.
    const auto filtered
        = WNCenUpdateModels::initWithDataString(text, QStringList{QStringLiteral("PX-1"), QStringLiteral("VARNEL PX-2")});
    EXPECT_EQ(summary(filtered), (QStringList{"PX-2=2", "VARNEL PX-1=1"}));

    const auto others = WNCenUpdateModels::initWithDataString(text, QStringList{QStringLiteral("NOPE")});
    ASSERT_NE(others, nullptr) << "records of other products still count as found";
    EXPECT_EQ(others->count(), 0);
    EXPECT_EQ(others->description(), QStringLiteral("no models"));
    // Searching a list without records gives no result at all, while a search that merely matches
    // nothing in a filled list, as with "px" below, gives an empty one.
    EXPECT_EQ(others->updateModelsContainsName(QStringLiteral("PX")), std::nullopt);

    const auto all = WNCenUpdateModels::initWithDataString(text);
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(all->modelForName(QStringLiteral("PX-2"))->version(), QStringLiteral("2"));
    // Lookup by name is exact, including case and prefix, so PX-1 does not find "VARNEL PX-1";
    // lookup by device ID does.
    EXPECT_EQ(all->modelForName(QStringLiteral("px-2")), nullptr);
    EXPECT_EQ(all->modelForName(QStringLiteral("PX-1")), nullptr);
    EXPECT_EQ(all->modelForDeviceID(QStringLiteral("PX-1"))->version(), QStringLiteral("1"));
    EXPECT_EQ(all->updateModelsContainsName(QStringLiteral("PX"))->size(), 2);
    EXPECT_EQ(all->updateModelsContainsName(QStringLiteral("px"))->size(), 0);
    EXPECT_EQ(all->names(), (QStringList{"OTHER", "PX-2", "VARNEL PX-1"}));
}

TEST(WNCenUpdateModels, eachListKindKeepsTheLastOfItsDuplicates)
{
    using Factory = std::function<std::shared_ptr<WNCenUpdateModels>(const QString&)>;
    // The factory returns the base type, so lists of different classes can go through one
    // comparison.
    struct Case
    {
        const char* what;
        Factory make;
        QString text;
        QStringList expected;
    };
    // P1 and P2 share a free field; P3 and P4 have none, and that absence must not make them
    // duplicates of each other.
    const QString sameFreeField = record("P1", "1", "Tool") + record("P2", "2", "Tool") + record("P3", "3") + record("P4", "4");
    const QString prefixed = record("VARNEL PX", "1") + record("PX", "2");
    const QString repeated = record("S", "1") + record("S", "2");
    // What counts as a duplicate depends on the class, and the record further down the text wins:
    // P2 replaces P1 and S=2 replaces S=1. "VARNEL PX" and PX have the same device ID, so printer
    // drivers keep one of them, while PostScript drivers compare exact names and keep both.
    // Firmware bodies merge nothing.
    const Case cases[] = {
        {"product software: same free field",
         [](const QString& t) { return WNCenProductSoftwareInfo::initWithDataString(t, std::nullopt); },
         sameFreeField,
         {"P4=4", "P3=3", "P2=2"}},
        {"bundle software: same name",
         [](const QString& t) { return WNCenBundleSoftware::initWithDataString(t); },
         repeated,
         {"S=2"}},
        {"printer drivers: same device ID",
         [](const QString& t) { return WNCenPrinterDriver::initWithDataString(t); },
         prefixed,
         {"PX=2"}},
        {"PostScript drivers: exact names only",
         [](const QString& t) { return WNCenPSDriver::initWithDataString(t); },
         prefixed,
         {"PX=2", "VARNEL PX=1"}},
        {"firmware bodies keep duplicates",
         [](const QString& t) { return WNCenFWUpdateBody::initWithDataString(t); },
         repeated,
         {"S=2", "S=1"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(summary(c.make(c.text)), c.expected) << c.what;

    const auto products = WNCenProductSoftwareInfo::initWithDataString(sameFreeField, std::nullopt);
    // With P1 merged into P2, the shared field is named once, and records without a free field add
    // nothing.
    EXPECT_EQ(products->targetSoftwareNames(), QStringList{QStringLiteral("Tool")});
}
