/*
 * Drives the printer setting view by picking items in its popups, and checks the manager's record,
 * the delegate's calls, the alerts and the bits that mark which settings were touched. Session
 * answers what the project allows, and Delegate records what the view reports. A test adjusts the
 * session first; panel() then starts the manager if needed, selects a printer and builds the view
 * over both. Tests that need another manager state before the view exists do these steps
 * themselves.
 */
#include "ManagerTestEnvironment.h"

#include "KRAlertController.h"
#include "KRApplicationShell.h"
#include "KRApplicationShellStandIn.h"
#include "KRButton.h"
#include "KRLocalization.h"
#include "KRTemplateInfo.h"
#include "KRTemplatePaperSizeObject.h"
#include "ScriptedAlertPresenter.h"
#include "WaitFor.h"
#include "analytics/KREditTracker.h"
#include "widgets/KRPrinterPopupButton.h"
#include "widgets/KRPrinterSettingSession.h"
#include "widgets/KRPrinterSettingView.h"
#include "widgets/KRPrinterSettingViewDelegate.h"

#include <QComboBox>
#include <QLabel>

namespace {

// The defaults restrict neither the border nor the date, and allow the two paper sizes A4 and LT.
struct Session : KRPrinterSettingSession
{
    KREditMode editMode() const override { return mode; }
    bool isCardDuplexMode() const override { return cardDuplex; }
    bool canAutoDuplex() const override
    {
        // This follows the mode, so a test that switches to idCard or discLabel turns automatic
        // two-sided printing off as well.
        return mode == KREditMode::layout || mode == KREditMode::characterNenga || mode == KREditMode::photoBook;
    }
    QStringList availablePapaerSizeIds() const override { return paperSizes; }
    KRBorderType projectBorderType() const override { return borderType; }
    bool isShowDate() const override { return showDate; }
    bool canShowDate() const override { return true; }

    KREditMode mode = KREditMode::layout;
    bool cardDuplex = false;
    QStringList paperSizes{"A4", "LT"};
    KRBorderType borderType = KRBorderType::either;
    bool showDate = false;
};

struct Delegate : KRPrinterSettingViewDelegate
{
    void printerDidChangeBySettingView(KRPrinterSettingView&) override { ++printerChanges; }
    void drawOutlineDidChange(bool drawsOutline) override { outlines << drawsOutline; }
    bool paperSizeDidChange(int64_t paperSizeID, const std::function<void()>& didFinish) override
    {
        paperSizes << paperSizeID;
        // Finishing before the return completes the size change within the caller's own call, so a
        // test can check the result without waiting.
        didFinish();
        return true;
    }
    bool showDateDidChange(bool showsDate) override
    {
        dates << showsDate;
        return true;
    }

    int printerChanges = 0;
    QList<bool> outlines;
    QList<int64_t> paperSizes;
    QList<bool> dates;
};

// A photo printer that offers the two two-sided photo media.
const char kDuplexMediaPrinter[] = R"json({
  "queueId": "KM90_native", "displayName": "KM-90 Series (simulated)", "modelName": "KM-90 Series",
  "deviceId": "VARNEL KM-90 Series", "cupsQueue": "Varnel_KM90",
  "printerType": {"vivora": 9, "doubleSided": 0, "extensionFunction": 0},
  "captions": {"1": {"1": "Tray"}, "2": {"1": "A4"},
               "3": {"0": "Plain paper", "196": "Two-sided photo", "197": "Two-sided matte"}},
  "combinations": [{"source": 1, "margin": 1, "size": 1, "media": [0, 196, 197], "quality": 1, "feed": 1}],
  "geometry": [{"size": 1, "margin": 1, "paper": [4209, 2976], "printable": [4109, 2896], "margins": [40, 50]}]
})json";

class KRPrinterSettingViewTest : public ManagerTestEnvironment
{
protected:
    void SetUp() override
    {
        ManagerTestEnvironment::SetUp();
        // A fixed locale keeps anything that depends on it the same on every machine.
        QLocale::setDefault(QLocale(QStringLiteral("en_US")));
        KRApplicationShell::install(shell);
        KRAlertPresenter::install(alerts);
        // The tracker is shared between tests, so bits touched by an earlier one have to be
        // dropped.
        KREditTracker::tracker().resetAndStartTracking();
        printers.describe("1_photo.json", kPhotoPrinter);
        printers.describe("2_plain.json", kPlainPrinter);
        printers.describe("3_duplex_media.json", kDuplexMediaPrinter);
    }
    void TearDown() override
    {
        // The view was built over the manager, so it goes before the base class takes its
        // environment down.
        view.reset();
        KRAlertPresenter::install(nullptr);
        KRApplicationShell::install(nullptr);
        ManagerTestEnvironment::TearDown();
    }

    // Returns a view over the given printer. A second call destroys the view of the first, so a
    // reference kept from an earlier call must not be used afterwards.
    KRPrinterSettingView& panel(const QString& queue, int body = KRPrinterSettingView::BodyGeneral)
    {
        if (!manager)
            start();
        EXPECT_TRUE(manager->selectPrinterWithName(queue, false));
        view = std::make_unique<KRPrinterSettingView>(session, *manager);
        view->setDelegate(&delegate);
        view->setBody(body);
        return *view;
    }
    static QStringList titles(const QComboBox* popup)
    {
        QStringList result;
        // A null popup gives an empty list, because the pointer is tested before its count is
        // read.
        for (int i = 0; popup && i < popup->count(); ++i)
            result << popup->itemText(i);
        return result;
    }
    // The user picks the item titled so.
    static void choose(QComboBox* popup, const QString& title)
    {
        const int index = popup->findText(title);
        // A failed ASSERT leaves only this helper; the calling test carries on, with the failure
        // recorded.
        ASSERT_GE(index, 0) << qPrintable(title);
        popup->setCurrentIndex(index);
        // QComboBox emits activated() only for a choice made by the user, not for
        // setCurrentIndex(), so the signal is sent by hand.
        emit popup->activated(index);
    }
    static QString text(const char* key) { return KRLocalizedString(QLatin1String(key)); }
    uint8_t touched() const { return KREditTracker::tracker().printSettingOption(); }

    std::shared_ptr<KRApplicationShellStandIn> shell = std::make_shared<KRApplicationShellStandIn>();
    std::shared_ptr<ScriptedAlertPresenter> alerts = std::make_shared<ScriptedAlertPresenter>();
    Session session;
    Delegate delegate;
    std::unique_ptr<KRPrinterSettingView> view;
};

}  // namespace

TEST_F(KRPrinterSettingViewTest, borderChoicesByProjectBorderTypeAndPrinter)
{
    // The choices are those that both the project and the printer allow. KM50_native offers both
    // kinds and KM30_native only the bordered one, so a borderless project on KM30_native leaves
    // an empty list.
    struct Case
    {
        KRBorderType borderType;
        const char* queue;
        QStringList choices;
    } cases[] = {
        {KRBorderType::either, "KM50_native", {text("borderless"), text("border")}},
        {KRBorderType::either, "KM30_native", {text("border")}},
        {KRBorderType::bordered, "KM50_native", {text("border")}},
        {KRBorderType::borderless, "KM50_native", {text("borderless")}},
        {KRBorderType::borderless, "KM30_native", {}},
    };
    for (const Case& c : cases) {
        session.borderType = c.borderType;
        KRPrinterSettingView& settings = panel(c.queue);
        EXPECT_EQ(titles(settings.borderlessPopUp()), c.choices) << qint64(c.borderType) << " " << c.queue;
        // One choice or none leaves nothing to decide, so the popup is enabled only from two
        // upwards.
        EXPECT_EQ(settings.borderlessPopUp()->isEnabled(), c.choices.size() > 1);
    }
}

TEST_F(KRPrinterSettingViewTest, generalBodyFillsFromTheRefreshedRecord)
{
    KRPrinterSettingView& settings = panel("KM50_native");
    // The session's sizes limit this list: KM50_native can also be set to size 74, as the template
    // test shows, but that is not offered here.
    EXPECT_EQ(titles(settings.paperSizePopUp()), (QStringList{"A4", "Letter"}));
    EXPECT_EQ(settings.paperSizePopUp()->currentText(), "A4");
    EXPECT_EQ(titles(settings.qualityPopUp()), (QStringList{"Draft", "Standard", "High"}));
    EXPECT_EQ(settings.printerPopUp()->currentText(), "KM-50 Series (simulated)");
    EXPECT_EQ(settings.autoDuplexViewHeight(), KRPrinterSettingView::kRowShown);
    EXPECT_EQ(settings.printPageViewHeight(), KRPrinterSettingView::kRowShown);
    EXPECT_EQ(titles(settings.printPagePopUp()), (QStringList{text("all_pages"), text("current_page")}));
}

// On an ID card "border" selects the first bordered card medium; only bordered card media are
// listed then, and the delegate hears YES.
TEST_F(KRPrinterSettingViewTest, idCardBorderSelectsTheFirstBorderedCardMedium)
{
    session.mode = KREditMode::idCard;
    start();
    ASSERT_TRUE(manager->selectPrinterWithName(QString("KM50_native"), false));
    // Disc label mode and medium 199 have to be set after the printer is selected and before the
    // view is made, which panel() leaves no room for.
    manager->selectDiscLabelMode(true);
    manager->selectMediaType(199);
    view = std::make_unique<KRPrinterSettingView>(session, *manager);
    view->setDelegate(&delegate);
    view->setBody(KRPrinterSettingView::BodyCard);
    EXPECT_EQ(view->borderlessPopUp()->currentText(), text("borderless"));
    EXPECT_EQ(view->paperSourceLabel()->text(), "Disc tray");
    choose(view->borderlessPopUp(), text("border"));
    // The choice of a border is carried out as a change of medium, from the borderless 199 to the
    // bordered 198.
    EXPECT_EQ(manager->selectedPrinterInfo()->selectedMediaType()->value(), 198);
    EXPECT_EQ(delegate.outlines, QList<bool>{true});
    EXPECT_EQ(titles(view->mediaTypePopUp()), QStringList{"ID card"});
    EXPECT_EQ(view->borderlessPopUp()->currentText(), text("border"));
    // Only the border bit is set. The medium changed as a consequence, not by the user's choice,
    // so its bit 0x08 stays clear.
    EXPECT_EQ(touched(), 0x04);
}

TEST_F(KRPrinterSettingViewTest, discBodyLeavesSizeBorderAndDuplexAndListsNoCardMedia)
{
    session.mode = KREditMode::discLabel;
    start();
    ASSERT_TRUE(manager->selectPrinterWithName(QString("KM50_native"), false));
    manager->selectDiscLabelMode(true);
    view = std::make_unique<KRPrinterSettingView>(session, *manager);
    view->setBody(KRPrinterSettingView::BodyDisc);
    // These popups exist in the disc body but are left empty, whereas the feeder popup is not
    // there at all and its pointer is null.
    EXPECT_EQ(view->paperSizePopUp()->count(), 0);
    EXPECT_EQ(view->borderlessPopUp()->count(), 0);
    EXPECT_EQ(view->autoDuplexPopUp()->count(), 0);
    // The printer's card media 198 and 199 are also available in this mode, yet the disc body
    // leaves them out.
    EXPECT_EQ(titles(view->mediaTypePopUp()), QStringList{"Printable disc"});
    EXPECT_EQ(view->printPageViewHeight(), KRPrinterSettingView::kRowHidden);
    EXPECT_EQ(view->paperFeederPopUp(), nullptr) << "the disc body has no feeder";
}

TEST_F(KRPrinterSettingViewTest, twoSidedForcesAllPagesAndOffersOnlyAllPages)
{
    KRPrinterSettingView& settings = panel("KM50_native");
    manager->setPrintPage(KRPrintPage::currentPage);
    // The page choice was changed directly in the manager, so the view has to be told to read it
    // again.
    settings.updateSettingView();
    EXPECT_EQ(settings.printPagePopUp()->currentText(), text("current_page"));
    // The item is looked up by its value 2 and not by its title, so choose() cannot be used and
    // its two steps are repeated here.
    const int twoSided = settings.autoDuplexPopUp()->findData(qlonglong(2));
    ASSERT_GE(twoSided, 0);
    settings.autoDuplexPopUp()->setCurrentIndex(twoSided);
    emit settings.autoDuplexPopUp()->activated(twoSided);
    // Picking two-sided printing moved the manager from the current page to all pages. That
    // follow-up change marks no bit of its own: only 0x40 is set below.
    EXPECT_EQ(manager->printPage(), KRPrintPage::allPages);
    EXPECT_EQ(titles(settings.printPagePopUp()), QStringList{text("all_pages")});
    EXPECT_EQ(touched(), 0x40);
}

TEST_F(KRPrinterSettingViewTest, twoSidedPhotoMediumWarnsOnceTheOtherNever)
{
    KRPrinterSettingView& settings = panel("KM90_native");
    choose(settings.mediaTypePopUp(), "Two-sided photo");
    // The alert is not shown within the choice itself but queued, so the test waits for it.
    ASSERT_TRUE(waitFor([&] { return alerts->shown.size() == 1; }));
    EXPECT_TRUE(alerts->shown[0].messageText.contains("Two-sided photo"));
    choose(settings.mediaTypePopUp(), "Two-sided photo");
    choose(settings.mediaTypePopUp(), "Two-sided matte");
    // Handles whatever is still queued. Without this, an unwanted second alert would not yet be
    // counted and the check below could pass too early.
    QCoreApplication::processEvents();
    EXPECT_EQ(alerts->shown.size(), 1);
    EXPECT_EQ(touched(), 0x08);
}

TEST_F(KRPrinterSettingViewTest, refusedSizeConfirmationShowsTheOldSize)
{
    KRPrinterSettingView& settings = panel("KM50_native");
    // Scripts the second button as the answer to the confirmation, which refuses the new size.
    alerts->answers = {{kAlertFirstButtonReturn + 1, false}};
    choose(settings.paperSizePopUp(), "Letter");
    EXPECT_EQ(settings.paperSizePopUp()->currentText(), "A4");
    EXPECT_EQ(manager->selectedPrinterInfo()->selectedPaperSize()->value(), 1);
    EXPECT_TRUE(delegate.paperSizes.isEmpty());
    // A refused size marks nothing, reaches no delegate and leaves the record at size 1.
    EXPECT_EQ(touched(), 0);

    // The same choice, now without a scripted refusal, goes through: the delegate hears size 4,
    // the record takes it, and the bit 0x02 is set.
    choose(settings.paperSizePopUp(), "Letter");
    EXPECT_EQ(delegate.paperSizes, QList<int64_t>{4});
    EXPECT_EQ(manager->selectedPrinterInfo()->selectedPaperSize()->value(), 4);
    EXPECT_EQ(touched(), 0x02);
}

TEST_F(KRPrinterSettingViewTest, printerThatCannotTakeTheTemplateIsRevertedWithItsAlert)
{
    KRPrinterSettingView& settings = panel("KM50_native");
    auto design = std::make_shared<KRTemplateInfo>();
    design->setBorderType(KRBorderType::bordered);
    auto layout = std::make_shared<KRTemplatePaperSizeObject>();
    layout->setPaperSizeId(QStringLiteral("KG"));
    design->setEditedPaperSize(layout);
    // The design goes to both sides: the view needs it to judge a newly chosen printer, and the
    // manager takes its size from it, which puts KM50_native on size 74.
    settings.updateTemplateInfo(design);
    ASSERT_TRUE(manager->setPrinterSettingWithTemplate(*design));

    choose(settings.printerPopUp(), "KM-30 Series (simulated)");
    ASSERT_TRUE(waitFor([&] { return alerts->shown.size() == 1; }));
    EXPECT_EQ(alerts->shown[0].messageText, text("alert_selected_printer_change_failure"));
    // The revert restores the earlier printer together with its size 74, and the delegate never
    // hears of the attempt.
    EXPECT_EQ(*manager->selectedPrinterInfo()->queueName(), "KM50_native");
    EXPECT_EQ(manager->selectedPrinterInfo()->selectedPaperSize()->value(), 74);
    EXPECT_EQ(settings.printerPopUp()->currentText(), "KM-50 Series (simulated)");
    EXPECT_EQ(delegate.printerChanges, 0);
    // Unlike a refused paper size, a printer choice that was reverted still marks its bit.
    EXPECT_EQ(touched(), 0x01);

    alerts->shown.clear();
    // The design shares this layout object, so the view's template becomes A4 without another
    // updateTemplateInfo() call. KM30_native can take that size, and the same choice now succeeds.
    layout->setPaperSizeId(QStringLiteral("A4"));
    choose(settings.printerPopUp(), "KM-30 Series (simulated)");
    EXPECT_EQ(*manager->selectedPrinterInfo()->queueName(), "KM30_native");
    EXPECT_EQ(delegate.printerChanges, 1);
    QCoreApplication::processEvents();
    EXPECT_TRUE(alerts->shown.isEmpty());
}

// Runs every change on one view, so their effects add up from case to case. The bits for printer,
// paper size and two-sided printing (0x01, 0x02 and 0x40) are checked in the tests of those
// settings.
TEST_F(KRPrinterSettingViewTest, eachSettingMarksItsTouchedBit)
{
    KRPrinterSettingView& settings = panel("KM50_native");
    struct Case
    {
        const char* name;
        std::function<void()> change;
        uint8_t bit;
    } cases[] = {
        {"quality", [&] { choose(settings.qualityPopUp(), "High"); }, 0x20},
        {"border", [&] { choose(settings.borderlessPopUp(), text("border")); }, 0x04},
        {"feeder", [&] { choose(settings.paperFeederPopUp(), "Manual"); }, 0x10},
        {"media", [&] { choose(settings.mediaTypePopUp(), "Photo paper"); }, 0x08},
        {"print page", [&] { choose(settings.printPagePopUp(), text("current_page")); }, 0x00},
        {"date", [&] { settings.showDateButton()->click(); }, 0x80},
    };
    for (const Case& c : cases) {
        // Cleared before each change, so that the comparison sees the bit of this change alone.
        KREditTracker::tracker().setPrintSettingOption(0);
        c.change();
        EXPECT_EQ(touched(), c.bit) << c.name;
    }
    // The page choice marks no bit, so its 0x00 above would also fit a choice that did nothing.
    // This line proves that it took effect.
    EXPECT_EQ(manager->printPage(), KRPrintPage::currentPage);
    EXPECT_EQ(delegate.dates, QList<bool>{true});
}
