/*
 * Checks how analytics values become the texts that are sent, without a server or a queue. Print
 * and edit records are filled in, turned into a parameter map by sendParams() and compared with
 * the expected texts; the classifiers pick the parameter name for a printer or template, and the
 * buckets turn exact counts and times into coarse steps. The model lists, the clock function and
 * the edit tracker are shared by the whole process, so a test that replaces a list or the clock
 * puts it back.
 */
#include "analytics/KRAnalyticsBuckets.h"
#include "analytics/KRAnalyticsClassifiers.h"
#include "analytics/KRAnalyticsClock.h"
#include "analytics/KRAnalyticsEditInfo.h"
#include "analytics/KRAnalyticsPrintInfo.h"
#include "analytics/KREditTracker.h"

#include <gtest/gtest.h>

namespace {

// The numbers differ from one another, so a value written under the wrong parameter shows up in
// the comparison. autoDuplex is left at its default, which is sent as "-1".
KRAnalyticsPrinterRecord printer(const std::optional<QString>& model)
{
    KRAnalyticsPrinterRecord record;
    record.modelName = model;
    record.isMarginExists = true;
    record.feedSource = 7;
    record.mediaType = 0;
    record.printQuality = 5;
    return record;
}

// Page count, print count and setting changes are 1, 2 and 3 so that a mix-up is visible. The
// print type and page choice keep their defaults, sent as "NewEdit" and "AllPages".
KRAnalyticsPrintAttribute attribute(const std::optional<QString>& templateID)
{
    KRAnalyticsPrintAttribute a;
    a.paperSizeSN = QStringLiteral("A4");
    a.templateID = templateID;
    a.printPageCount = 1;
    a.printCount = 2;
    a.printSettingChenged = 3;
    a.openSaveFormatVersion = QStringLiteral("NewEdit");
    return a;
}

// Test lists for the three model series.
class ModelSeriesLists
{
public:
    ModelSeriesLists()
        : mSaved(KRAnalyticsClassifiers::modelSeries())
    {
        // The lists overlap on purpose: "PX-B100" starts with an entry of the first list and also
        // with "PX" of the second. The expected group 1 shows that the first list has priority.
        KRAnalyticsClassifiers::setModelSeries({QStringList{"PX-A", "PX-B"}, QStringList{"PX", "EW"}, QStringList{"SC"}});
    }
    // Puts the saved lists back even when an ASSERT leaves the test early.
    ~ModelSeriesLists() { KRAnalyticsClassifiers::setModelSeries(mSaved); }

private:
    KRAnalyticsClassifiers::ModelSeries mSaved;
};

}  // namespace

TEST(KRAnalyticsPrintInfo, buildsThePrintParameters)
{
    const ModelSeriesLists lists;
    const auto params
        = KRAnalyticsPrintInfo::initWithPrinter(printer(QStringLiteral("EW-1")), attribute(QStringLiteral("LA_DP01")),
                                                QStringList{"Photo", "Document"})
              .sendParams();
    // The whole map is compared, so an extra parameter fails as well as a missing one. The
    // numbering differs by kind: printer group 2 is sent as printer_name2, while template type 2
    // is sent as template_id3.
    const KRAnalyticsParams expected{
        {"printer_name2", "EW-1"},  {"template_id3", "LA_DP01"},   {"printer_driver", "VarnelDriver"},
        {"page_count", "1"},        {"print_count", "2"},          {"print_type", "NewEdit"},
        {"paper_size", "A4"},       {"border_type", "Border"},     {"feed_source", "7"},
        {"media_type", "0"},        {"print_quality", "5"},        {"duplex", "-1"},
        {"print_page", "AllPages"}, {"printsetting_change", "3"},  {"fileformat_version", "NewEdit"},
        {"custom_param1", "Photo"}, {"custom_param2", "Document"},
    };
    EXPECT_EQ(params, expected);
}

TEST(KRAnalyticsPrintInfo, leavesOutWhatIsMissingAndNamesTheChoices)
{
    // Has neither a model, a template nor options, so the matching parameters must be absent and
    // not sent as empty texts.
    KRAnalyticsPrinterRecord driverless = printer(std::nullopt);
    driverless.isDriverless = true;
    driverless.isMarginExists = false;
    driverless.autoDuplex = 2;
    KRAnalyticsPrintAttribute current = attribute(std::nullopt);
    current.printPage = KRPrintPage::currentPage;
    current.printType = KRPrintType::toolPrintDrop;
    const auto params = KRAnalyticsPrintInfo::initWithPrinter(driverless, current, std::nullopt).sendParams();
    for (const char* key : {"printer_name", "printer_name2", "printer_name3", "template_id", "template_id2", "template_id3",
                            "template_id4", "custom_param1"})
        EXPECT_FALSE(params.contains(key)) << key;
    EXPECT_EQ(params["printer_driver"], "AirPrint");
    EXPECT_EQ(params["border_type"], "Borderless");
    EXPECT_EQ(params["duplex"], "2");
    EXPECT_EQ(params["print_page"], "CurrentPage");
    EXPECT_EQ(params["print_type"], "ToolPrintDrop");

    // The position in the list is the value of the print type. The tenth entry, value 9, is given
    // the same text as value 0.
    const QStringList texts{"NewEdit",       "ReEdit",       "DiscTest",     "CardTest", "ToolPrintDrop",
                            "ToolPrintClip", "ToolClipEdit", "GalleryPrint", "Artwell",  "NewEdit"};
    for (int type = 0; type < texts.size(); ++type)
        EXPECT_EQ(KRAnalyticsPrintInfo::printTypeText(KRPrintType(type)), texts[type]) << type;
}

TEST(KRAnalyticsClassifiers, sortPrintersAndTemplates)
{
    const ModelSeriesLists lists;
    // Group 0, a model found in no list, shares the parameter printer_name with group 1. The last
    // row has no model, so it has no parameter to look up.
    const struct
    {
        std::optional<QString> model;
        int group;
        const char* key;
    } printers[] = {
        {"PX-B100", 1, "printer_name"}, {"PX-C100", 2, "printer_name2"}, {"EW-M1", 2, "printer_name2"},
        {"SC-P1", 3, "printer_name3"},  {"Other", 0, "printer_name"},    {std::nullopt, 0, nullptr},
    };
    for (const auto& c : printers) {
        EXPECT_EQ(KRAnalyticsClassifiers::printerNameTypeWithInfo(printer(c.model)), c.group)
            << c.model.value_or("none").toStdString();
        if (c.key) {
            EXPECT_EQ(KRAnalyticsPrintInfo::initWithPrinter(printer(c.model), {}, {}).sendParams().value(c.key), *c.model);
        }
    }
    // With empty lists "PX-B100", which was group 1 above, falls to 0. The destructor of lists
    // still restores the saved ones afterwards.
    KRAnalyticsClassifiers::setModelSeries({});
    EXPECT_EQ(KRAnalyticsClassifiers::printerNameTypeWithInfo(printer(QStringLiteral("PX-B100"))), 0);

    // Some prefixes need a further letter to decide: "LA_ABE123" is type 1, while "LA_ABZ1" and
    // the shorter "LA_AB" are 0. The empty id is 0 as well.
    const struct
    {
        const char* id;
        int type;
    } templates[] = {
        {"LA_ABE123", 1}, {"LA_XYJ", 1},  {"LA_XYC1", 1}, {"LA_XYP1", 1}, {"LA_PC01", 1}, {"PA_01", 1},
        {"LA_DP01", 2},   {"DL_001", 3},  {"DC_1", 3},    {"PB_1", 3},    {"IC_1", 3},    {"IN_1", 3},
        {"LA_BN01", 3},   {"LA_BU01", 3}, {"XX_1", 0},    {"LA_AB", 0},   {"LA_ABZ1", 0}, {"", 0},
    };
    for (const auto& c : templates)
        EXPECT_EQ(KRAnalyticsClassifiers::templateTypeWithID(QString::fromLatin1(c.id)), c.type) << c.id;
}

TEST(KRAnalyticsEditInfo, bucketsCountsAndTime)
{
    // Counts go up to the next multiple of ten, so 10 stays "10" and 11 becomes "20". The limit
    // itself still has its own text; one more gives the "_Over" text.
    const struct
    {
        quint64 count;
        const char* text;
    } counts[] = {{0, "0"}, {10, "10"}, {11, "20"}, {100, "100"}, {101, "100_Over"}};
    const struct
    {
        quint64 seconds;
        const char* text;
    } times[] = {{0, "0"}, {59, "60"}, {3600, "3600"}, {3601, "3600_Over"}};
    for (const auto& c : counts) {
        KRAnalyticsEditInfo info;
        info.stampCount = c.count;
        info.photoFrameSwap = c.count;
        // The same number goes into a counter and an option set, to show that the latter skips the
        // steps: 101 becomes "100_Over" as a count but stays "101" here.
        info.textEditOption = c.count;
        const auto params = info.sendParams();
        EXPECT_EQ(params["stamp_count"], c.text) << c.count;
        EXPECT_EQ(params["photo_frame_swap"], c.text) << c.count;
        EXPECT_EQ(params["text_edit"], QString::number(c.count)) << "option sets are written as they are";
        // Values of 0 are sent too, so the number of parameters does not depend on what was
        // edited.
        EXPECT_EQ(params.size(), 12);
    }
    for (const auto& c : times) {
        KRAnalyticsEditInfo info;
        info.editTime = c.seconds;
        EXPECT_EQ(info.sendParams()["edit_time"], c.text) << c.seconds;
    }
}

TEST(KRAnalyticsBuckets, rangesOfTheEvents)
{
    using namespace KRAnalyticsBuckets;
    // One time is put through two scales: the exit time has steps of 10 up to 600, the staying
    // time steps of 60 up to 3600. So 600.5 seconds is already "600_Over" for the first but "660"
    // for the second. Fractions go up, and a negative time counts as 0.
    const struct
    {
        double seconds;
        const char* exit;
        const char* staying;
    } times[] = {{-1, "0", "0"},
                 {0, "0", "0"},
                 {0.4, "10", "60"},
                 {600, "600", "600"},
                 {600.5, "600_Over", "660"},
                 {3600, "600_Over", "3600"},
                 {3600.1, "600_Over", "3600_Over"}};
    for (const auto& c : times) {
        EXPECT_EQ(exitTime(c.seconds), c.exit) << c.seconds;
        EXPECT_EQ(stayingTime(c.seconds), c.staying) << c.seconds;
    }
    // The monthly steps widen as the count grows (11 gives "50", 101 gives "200", 1001 gives
    // "2000") and have no zero: a month without views is sent as "10". The daily steps do keep
    // "0".
    const struct
    {
        quint64 count;
        const char* text;
    } months[] = {{0, "10"},
                  {10, "10"},
                  {11, "50"},
                  {50, "50"},
                  {51, "100"},
                  {100, "100"},
                  {101, "200"},
                  {1000, "1000"},
                  {1001, "2000"},
                  {100000, "100000"},
                  {100001, "100000_Over"}},
      days[] = {{0, "0"}, {10, "10"}, {11, "20"}, {200, "200"}, {201, "200_Over"}};
    for (const auto& c : months)
        EXPECT_EQ(monthlyPV(c.count), c.text) << c.count;
    for (const auto& c : days)
        EXPECT_EQ(dailyPV(c.count), c.text) << c.count;
}

TEST(KREditTracker, elapsedTimeDropsTheFractionAndResetClearsEverything)
{
    QDateTime now = QDateTime(QDate(2026, 5, 1), QTime(10, 0));
    // The function holds a reference to the local variable, so assigning to now moves the clock.
    KRAnalyticsClock::setNowFunction([&now] { return now; });
    KREditTracker& tracker = KREditTracker::tracker();
    // The tracker is shared, and its earlier values are unknown here. Setting a bit and adding one
    // makes both fields nonzero, so the zeros checked below must come from the reset.
    tracker.setPhotoEditOption(tracker.photoEditOption() | 4);
    tracker.setQrStampCount(tracker.qrStampCount() + 1);
    tracker.resetAndStartTracking();
    EXPECT_EQ(tracker.photoEditOption(), 0);
    EXPECT_EQ(tracker.qrStampCount(), 0u);
    // 59.9 seconds must give 59: the time is cut to whole seconds, not rounded.
    now = now.addMSecs(59900);
    EXPECT_EQ(tracker.elapsedTime(), 59);
    // Must come before the test returns, because the installed function refers to a local variable
    // that ends with it.
    KRAnalyticsClock::setNowFunction({});
}
