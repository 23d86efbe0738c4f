#include "KRAlertController.h"

#include "KRApplicationShellStandIn.h"
#include "KRConfig.h"
#include "KRLocalization.h"
#include "ScriptedAlertPresenter.h"
#include "WaitFor.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <future>
#include <thread>

namespace {

// Expected texts go through the localization lookup too, so a comparison pins the key a wrapper
// uses and not its wording, which may change in the tables.
QString text(const char* key)
{
    return KRLocalizedString(QString::fromLatin1(key));
}

// Googletest builds a new fixture object for each test, so the presenter's record, the shell's
// count and the configuration directory start out fresh every time.
class KRAlertControllerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Some tests compare literal English wording and not a key, so the language must not
        // depend on the machine the tests run on.
        QLocale::setDefault(QLocale(QStringLiteral("en_US")));
        presenter = std::make_shared<ScriptedAlertPresenter>();
        KRAlertPresenter::install(presenter);
        shell = std::make_shared<KRApplicationShellStandIn>();
        KRApplicationShell::install(shell);
        // A private shared configuration suite for each test.
        ASSERT_TRUE(configHome.isValid());
        // Suppressed ids are written to disk. With a directory shared between tests, an id stored
        // by one of them, such as 14 or 40, would keep the same alert from showing in the next.
        qputenv("XDG_CONFIG_HOME", configHome.path().toLocal8Bit());
    }
    void TearDown() override
    {
        // A delayed alert may still be pending when a test ends. Letting it come up first keeps it
        // from reaching the presenter of a later test, so this wait must stay ahead of the two
        // uninstalls.
        waitFor([] { return !KRAlertController::isAlertSyncShowing(); });
        KRAlertPresenter::install(nullptr);
        KRApplicationShell::install(nullptr);
    }

    QTemporaryDir configHome;
    std::shared_ptr<ScriptedAlertPresenter> presenter;
    std::shared_ptr<KRApplicationShellStandIn> shell;
};

// Notice: as Async, with the information icon.
enum Form { Async, Delayed, MainThread, Fatal, Notice };

// One row of the wrapper table: what to call, which text it must show and how it must arrive. Rows
// that leave out the last value get staysOnTop false.
struct AlertCase
{
    // A plain function pointer takes just the wrappers without arguments and without an answer.
    // Those that fill placeholders or return a choice are covered by the tests further down.
    void (*show)();
    const char* key;
    Form form;
    // Above other programs' windows: the alerts of a start that shows no window of its own.
    bool staysOnTop = false;
};

}  // namespace

// Checks each wrapper twice: right after the call, when the form decides what may already have
// happened, and again once its alert has been recorded. A new wrapper of this kind needs one more
// row with its key and form.
TEST_F(KRAlertControllerTest, errorAndAlertWrappersShowTheirKeyInTheirForm)
{
    // The form sets several expectations at once. A Fatal row, for example, expects nothing on
    // screen when the call returns, then a critical alert with a space as informative text and one
    // request to terminate.
    const AlertCase cases[] = {
        {KRAlertController::errorDoubleStart, "error_double_start", Fatal, true},
        {KRAlertController::errorRunningCopyQuits, "error_running_copy_quits", MainThread, true},
        {KRAlertController::errorNoPrinterDriver, "error_no_printer_driver", Fatal},
        {KRAlertController::errorSystemRequirements, "error_system_requirements", Fatal},
        {KRAlertController::errorNoFileAndMemory, "error_no_file_memory", Fatal},
        {KRAlertController::errorNoMemory, "error_no_memory", Fatal},
        {KRAlertController::errorUnsupportedOS, "error_unsupported_os", Fatal},
        {KRAlertController::errorAbnormalDetection, "error_abnormal_detection", Fatal},
        {KRAlertController::alertInvalidateFile, "alert_invalidate_file", Delayed},
        {KRAlertController::alertInvalidateTemplate, "alert_invalidate_template", Async},
        {KRAlertController::alertOverLimitImage, "alert_over_limit_image", Async},
        {KRAlertController::alertOverLimitStamp, "alert_over_limit_stamp", Async},
        {KRAlertController::alertOverLimitText, "alert_over_limit_text", Async},
        {KRAlertController::alertOverLimitString, "alert_over_limit_string", Delayed},
        {KRAlertController::alertEditNoMemory, "alert_edit_no_memory", Async},
        {KRAlertController::alertNoSelectPrinter, "alert_no_printer", Delayed},
        {KRAlertController::alertSaveFailed, "alert_save_failed", Delayed},
        {KRAlertController::alertImageReadFailed, "alert_image_read_failed", Delayed},
        {KRAlertController::alertChangeResolutioin, "alert_change_resolution", Delayed},
        {KRAlertController::alertNoTemplatePhoto, "alert_non_template_photo", Delayed},
        {KRAlertController::alertOverLimitPhotos, "alert_over_limit_photos", Async},
        {KRAlertController::alertCannnotBePrinted, "alert_cannnot_be_printed", Delayed},
        {KRAlertController::alertSelectedPrinterChangeFailure, "alert_selected_printer_change_failure", Delayed},
        {KRAlertController::alertReadForbiddenFolder, "alert_read_forbidden_folder", Async},
        {KRAlertController::alertTemplateCopyError, "alert_template_copy_error", Async},
        {KRAlertController::alertTemplateDownloadNetworkDisconnect, "alert_template_network_disconnect", Async},
        {KRAlertController::alertIncludeUnsupportFile, "alert_inculde_unsupport_file", Async},
        {KRAlertController::alertDropFileNotPrint, "alert_file_not_print", Async},
        {KRAlertController::alertSelectedAddresMax, "alert_selected_address_max", Async},
        {KRAlertController::alertDropFileNotPrintWithEncryption, "alert_file_not_print_encryption", Async},
        {KRAlertController::alertConvertSaveFile, "alert_convert_savefile", MainThread},
        {KRAlertController::alertPostcodeSearchFile, "alert_postcode_searchfaile", MainThread},
        {KRAlertController::alertPaperSourceChangeFailure, "alert_change_papersource_failure", MainThread},
        {KRAlertController::alertOverLimitShape, "alert_over_limit_shape", Async},
        {KRAlertController::alertOverLimitDiscPreset, "alert_over_limit_discpreset", Async},
        {KRAlertController::alertConvertDiscoraData, "alert_convert_discora_data", Notice},
        {KRAlertController::alertSystemRequirements, "alert_system_requirements", Async},
        {KRAlertController::alertSelectedPaperNotSupport, "alert_selected_paper_not_support", Async},
    };
    for (const AlertCase& c : cases) {
        // The size checks below count from zero for each row, so the alert of the row before has
        // to go.
        presenter->shown.clear();
        // The shell's count keeps growing over the rows, so each row compares against the value it
        // had before its own call.
        const int terminated = shell->terminateCount();
        c.show();
        // Only the main-thread form is on screen before the call returns.
        EXPECT_EQ(presenter->shown.size(), c.form == MainThread ? 1 : 0) << c.key;
        // The flag covers the time a delayed alert is pending: set when the call returns, and
        // cleared by the time the alert is recorded. The other forms never set it here.
        EXPECT_EQ(KRAlertController::isAlertSyncShowing(), c.form == Delayed) << c.key;
        if (c.form == Delayed) {
            QElapsedTimer elapsed;
            // The clock starts after the call has returned, so it can read slightly less than the
            // full delay. The check below therefore sets a lower bound and no exact time.
            elapsed.start();
            ASSERT_TRUE(waitFor([&] { return !presenter->shown.isEmpty(); })) << c.key;
            EXPECT_GE(elapsed.elapsed(), 400) << c.key;
            EXPECT_FALSE(KRAlertController::isAlertSyncShowing()) << c.key;
        }
        // Satisfied at once for the main-thread and delayed forms, whose alert is already
        // recorded; the others need a turn of the event loop. It has to be an ASSERT because
        // first() on an empty list is not allowed.
        ASSERT_TRUE(waitFor([&] { return presenter->shown.size() == 1; })) << c.key;
        const KRAlert& shown = presenter->shown.first();
        EXPECT_EQ(shown.windowTitle, QStringLiteral("Lumicraft")) << c.key;
        EXPECT_EQ(shown.messageText, text(c.key)) << c.key;
        EXPECT_EQ(shown.style, c.form == Notice ? KRAlert::StyleInformational : KRAlert::StyleCritical) << c.key;
        // A delayed alert without message has no informative text; the others show a space.
        EXPECT_EQ(shown.informativeText, c.form == Delayed ? QString() : QStringLiteral(" ")) << c.key;
        // Read without another wait, so a fatal wrapper must have asked to terminate by the time
        // its alert is seen, and exactly once. The other forms must leave the count alone.
        EXPECT_EQ(shell->terminateCount() - terminated, c.form == Fatal ? 1 : 0) << c.key;
        EXPECT_EQ(shown.staysOnTop, c.staysOnTop) << c.key;
    }
}

// The record is not cleared between the two calls, so the second alert is found at index 1.
// Literal wording is compared here, since a key alone would not show that the placeholder was
// replaced.
TEST_F(KRAlertControllerTest, formattedAlertsFillTheirPlaceholders)
{
    KRAlertController::alertOverLimitImageFrame();
    ASSERT_TRUE(waitFor([&] { return presenter->shown.size() == 1; }));
    EXPECT_EQ(presenter->shown[0].messageText, QStringLiteral("No more photo frames can be added to this page."));

    KRAlertController::alertDuplexPhotoMediaSelected(QStringLiteral("Glossy Photo Paper"));
    ASSERT_TRUE(waitFor([&] { return presenter->shown.size() == 2; }));
    EXPECT_TRUE(presenter->shown[1].messageText.startsWith(QStringLiteral("\"Glossy Photo Paper\" is selected")));
    EXPECT_EQ(presenter->shown[1].style, KRAlert::StyleWarning);
    EXPECT_TRUE(presenter->shown[1].showsSuppressionButton);
    EXPECT_EQ(presenter->shown[1].suppressionButtonTitle, text("suppression_basic"));
}

// Presses each button of each confirmation in turn and checks the answer the wrapper makes of it.
// For confEditAppTerminate the three rounds press save, cancel and no_save and must give 2, 1 and
// 3.
TEST_F(KRAlertControllerTest, confirmationWrappersMapEachButtonToTheirAnswer)
{
    struct Case
    {
        const char* name;
        // The wrappers do not share one return type, so each lambda converts its answer to int and
        // a single table can hold them.
        std::function<int()> ask;
        QString title;
        QString message;
        QStringList buttons;
        QList<int> answers;  // by button pressed
    };
    const QString none;
    // Similar buttons need not give the same answer: delete is 5 in confDeleteItem but 0 in
    // confDeletaAddress. Cancel is 1 wherever it is offered. The last two rows have a space as
    // title and carry their text in the message.
    const Case cases[] = {
        {"alertTemplateNetworkError",
         [] { return int(KRAlertController::alertTemplateNetworkError()); },
         text("alert_template_network_error"),
         " ",
         {text("retry"), text("cancel")},
         {6, 1}},
        {"confTemplateRoadError",
         [] { return int(KRAlertController::confTemplateRoadError()); },
         text("alert_template_road_error"),
         " ",
         {text("retry"), text("cancel")},
         {6, 1}},
        {"confOverwriteSave",
         [] { return int(KRAlertController::confOverwriteSave()); },
         text("conf_overwrite"),
         " ",
         {text("overwrite_save"), text("cancel")},
         {4, 1}},
        {"confDeleteItem",
         [] { return int(KRAlertController::confDeleteItem()); },
         text("conf_delete_item"),
         " ",
         {text("delete"), text("cancel")},
         {5, 1}},
        {"confDeletePage",
         [] { return int(KRAlertController::confDeletePage()); },
         text("conf_delete_page"),
         " ",
         {text("delete"), text("cancel")},
         {5, 1}},
        {"confDidChangePaperSizeAlert",
         [] { return int(KRAlertController::confDidChangePaperSizeAlert()); },
         text("alert_change_edit_papersize"),
         " ",
         {text("ok"), text("cancel")},
         {0, 1}},
        {"confDeletaAddress",
         [] { return int(KRAlertController::confDeletaAddress()); },
         text("alert_deleate_address"),
         " ",
         {text("delete"), text("cancel")},
         {0, 1}},
        {"confEditAppTerminate",
         [] { return int(KRAlertController::confEditAppTerminate()); },
         text("conf_title_edit_save"),
         " ",
         {text("save"), text("cancel"), text("no_save")},
         {2, 1, 3}},
        {"confAirPrintDiscLabel",
         [] { return int(KRAlertController::confAirPrintDiscLabel()); },
         text("conf_airprint_disclabel"),
         " ",
         {text("ok")},
         {0}},
        {"confDeleteTemplate",
         [] { return int(KRAlertController::confDeleteTemplate()); },
         text("conf_delete_template"),
         " ",
         {text("delete"), text("cancel")},
         {5, 1}},
        {"confDeleteProtrudingItem",
         [] { return int(KRAlertController::confDeleteProtrudingItem()); },
         text("conf_delete_protruding_item"),
         " ",
         {text("delete"), text("cancel")},
         {5, 1}},
        {"confIDCardPrintDensity",
         [] { return int(KRAlertController::confIDCardPrintDensity("High")); },
         " ",
         KRStringWithFormat(text("conf_idcard_quality_selected"), {"High"}),
         {text("ok"), text("cancel")},
         {0, 1}},
        {"confPhotoSaveFormatPath",
         [] { return int(KRAlertController::confPhotoSaveFormatPath()); },
         " ",
         text("conf_saveformat_photo_path") + "\n" + text("conf_detail_info") + "\n"
             + KRStringWithFormat(text("conf_saveformat_addition"),
                                  {text("settings_save_format_photoinclude"), text("settings_save_format_photopath")}),
         {text("ok"), text("cancel")},
         {0, 1}},
    };
    for (const Case& c : cases) {
        // The number of answers sets the number of rounds, so a row needs one answer for each of
        // its buttons, in button order.
        for (int pressed = 0; pressed < c.answers.size(); ++pressed) {
            presenter->shown.clear();
            // Button codes count up from kAlertFirstButtonReturn. The false leaves the suppression
            // box unchecked, so that a suppressible confirmation is still asked in the next round.
            presenter->answers = {{kAlertFirstButtonReturn + pressed, false}};
            EXPECT_EQ(c.ask(), c.answers[pressed]) << c.name << " button " << pressed;
            ASSERT_EQ(presenter->shown.size(), 1) << c.name;
            const KRAlert& shown = presenter->shown.first();
            EXPECT_EQ(shown.messageText, c.title) << c.name;
            EXPECT_EQ(shown.informativeText, c.message) << c.name;
            EXPECT_EQ(shown.buttons, c.buttons) << c.name;
            EXPECT_EQ(shown.style, KRAlert::StyleInformational) << c.name;
        }
    }
}

// This form returns the presenter's code unchanged, so the code that means cancel depends on how
// many titles were given.
TEST_F(KRAlertControllerTest, twoButtonFormAddsCancelAfterTheGivenButtons)
{
    presenter->answers = {{1001, false}, {1002, false}};
    // An empty second title adds no button, which makes cancel the second one with code 1001. With
    // "No" given below, cancel moves to third place and 1002.
    EXPECT_EQ(KRAlertController::conf("t", "m", "Yes", "", nullptr), 1001);
    EXPECT_EQ(presenter->shown[0].buttons, QStringList({"Yes", text("cancel")}));
    EXPECT_EQ(KRAlertController::conf("t", "m", "Yes", "No", nullptr), 1002);
    EXPECT_EQ(presenter->shown[1].buttons, QStringList({"Yes", "No", text("cancel")}));
}

TEST_F(KRAlertControllerTest, suppressedConfirmationAnswersOkWithoutShowing)
{
    // Checked with cancel: nothing is suppressed.
    presenter->answers = {{1001, true}};
    // True stands for cancelled, matching the answer 1 that the table above expects for the second
    // button.
    EXPECT_TRUE(KRAlertController::confIDCardPrintDensity("High"));
    EXPECT_FALSE(KRAlertController::isSuppressedConfirm(14));

    // Checked with ok: suppressed from now on, and later calls answer "not cancelled".
    presenter->answers = {{1000, true}};
    // The box was not stored with the cancel before, so this call still shows the alert and uses
    // up the queued answer.
    EXPECT_FALSE(KRAlertController::confIDCardPrintDensity("High"));
    EXPECT_EQ(KRConfig::suppressedConfirmIDs(), QList<quint64>({14}));
    EXPECT_TRUE(QFile::exists(configHome.filePath("Varnel/group.com.varnel.Lumicraft.plist")));
    // Emptied so that the last check proves the third call presented nothing; its false then comes
    // from the stored id and not from a button.
    presenter->shown.clear();
    EXPECT_FALSE(KRAlertController::confIDCardPrintDensity("High"));
    EXPECT_TRUE(presenter->shown.isEmpty());
}

// Both alerts are requested before the event loop turns, when id 40 is not stored yet, so both
// appear and both are answered with the box checked. The stored list must still hold 40 once.
TEST_F(KRAlertControllerTest, suppressedAlertIsStoredOnceAndNotShownAgain)
{
    presenter->answers = {{1000, true}, {1000, true}};
    KRAlertController::alertDuplexPhotoMediaSelected("A");
    KRAlertController::alertDuplexPhotoMediaSelected("B");  // requested before the first was answered
    ASSERT_TRUE(waitFor([&] { return presenter->shown.size() == 2; }));
    EXPECT_EQ(KRConfig::suppressedAlertIDs(), QList<quint64>({40}));

    KRAlertController::alertDuplexPhotoMediaSelected("C");
    // The condition never holds, so this just turns the event loop for the given 100 ms. An alert
    // posted by mistake gets time to appear before the count is checked.
    waitFor([] { return false; }, 100);
    EXPECT_EQ(presenter->shown.size(), 2);
}

TEST_F(KRAlertControllerTest, confirmationFromABackgroundThreadWaitsForTheAnswer)
{
    presenter->answers = {{1001, false}};
    std::promise<int> answer;
    std::future<int> result = answer.get_future();
    std::thread worker([&answer] {
        answer.set_value(KRAlertController::syncConf("Print?", QString(), {"Print", "Cancel"}, nullptr));
    });
    // The worker blocks until the alert is answered on the main thread, so this thread must keep
    // turning the event loop. Calling get() here straight away would leave both waiting for each
    // other.
    ASSERT_TRUE(waitFor([&] { return result.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
    worker.join();
    EXPECT_EQ(result.get(), 1001);
    ASSERT_EQ(presenter->shownOnMainThread, QList<bool>({true}));
    // The null message passed above arrives as a single space.
    EXPECT_EQ(presenter->shown[0].informativeText, QStringLiteral(" "));
}

// Passes a suppression id, 99, that the test's new configuration does not hold. The caller must
// get the pressed button's 1001 and not a default returned before the alert was answered.
TEST_F(KRAlertControllerTest, suppressibleConfirmationFromABackgroundThreadGetsTheRealAnswer)
{
    presenter->answers = {{1001, false}};
    // The async policy is needed: a deferred task would not start until get(), and the zero-second
    // wait below would never report it ready.
    std::future<int> result = std::async(std::launch::async, [] {
        return KRAlertController::conf("t", "m", {"ok", "cancel"}, nullptr, 99);
    });
    ASSERT_TRUE(waitFor([&] { return result.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
    EXPECT_EQ(result.get(), 1001);
    EXPECT_EQ(presenter->shownOnMainThread, QList<bool>({true}));
}
