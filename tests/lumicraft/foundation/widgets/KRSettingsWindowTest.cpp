#include "KRSettingsWindow.h"

#include "EnvironmentScope.h"
#include "FullFileSystem.h"
#include "KRAlertPresenter.h"
#include "KRApplicationShellStandIn.h"
#include "KRColorPaletteButton.h"
#include "KRConfig.h"
#include "KRLocalization.h"
#include "KRNumberStepper.h"
#include "KRSettings.h"
#include "KRUsageSituationSurveyWindow.h"
#include "ScriptedAlertPresenter.h"
#include "TestUserFolders.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// Keeps one counter per callback, so a test can show that a change reached one callback and left
// the other alone.
class CountingDelegate : public KRSettingsWindowDelegate
{
public:
    void settingDidChange() override { ++settings; }
    void usageSituationSurveyDidChange() override { ++consent; }
    int settings = 0;
    int consent = 0;
};

class KRSettingsWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KRApplicationShell::install(shell);
        KRAlertPresenter::install(alerts);
        window.setDelegate(&delegate);
        window.showWindow();
    }
    void TearDown() override
    {
        // The window is closed while the presenter and the shell are still installed, the reverse
        // of the order in SetUp.
        window.close();
        KRAlertPresenter::install(nullptr);
        KRApplicationShell::install(nullptr);
    }

    // Asks KRConfig again on each call instead of keeping a copy, so a check sees the state after
    // the last change. The result can be null, so callers assert it or supply a default where
    // nothing may have been stored yet.
    static std::shared_ptr<KRSettings> stored() { return KRConfig::settings(); }

    // Members are built in this order and destroyed in reverse: the user folders exist before the
    // window is constructed, and the delegate outlives the window that was given its address.
    TestUserFolders folders;
    std::shared_ptr<KRApplicationShellStandIn> shell = std::make_shared<KRApplicationShellStandIn>();
    std::shared_ptr<ScriptedAlertPresenter> alerts = std::make_shared<ScriptedAlertPresenter>();
    CountingDelegate delegate;
    KRSettingsWindow window;

    // A control of the window by its name in the interface file.
    template<class Control>
    Control* control(const char* name)
    {
        // findChild matches both the type and the object name and gives null if either differs, so
        // a control renamed in the interface file makes the callers below dereference null.
        return window.window()->findChild<Control*>(QLatin1String(name));
    }
};

// The consent window's answer buttons while it is shown.
QPushButton* consentButton(KRUsageSituationSurveyWindow* consent, const char* name)
{
    return consent->window()->findChild<QPushButton*>(QLatin1String(name));
}

}  // namespace

TEST_F(KRSettingsWindowTest, everyControlStoresItsChangeAtOnceAndTellsTheDelegateOnce)
{
    struct Case
    {
        const char* control;
        std::function<void()> change;
        std::function<bool(const KRSettings&)> stored;
    };
    // The cases share the fixture's window and run in order, so their changes add up in one stored
    // record. A negated check, such as the one for photo placement, relies on the switch starting
    // on: one click turns it off.
    const Case cases[] = {
        {"photo placement", [&] { control<QCheckBox>("buttonPhotoAutoPlacement")->click(); },
         [](const KRSettings& s) { return !s.isPhotoAutoPlacement(); }},
        {"ruler", [&] { control<QCheckBox>("showRuler")->click(); }, [](const KRSettings& s) { return s.isShowRuler(); }},
        {"time", [&] { control<QCheckBox>("buttonShowTime")->click(); }, [](const KRSettings& s) { return s.isShowDateFormatTime(); }},
        {"update check", [&] { control<QCheckBox>("buttonTemplateUpdate")->click(); },
         [](const KRSettings& s) { return !s.isTemplateUpdateConfirmation(); }},
        {"grid", [&] { control<KRNumberStepper>("gridLineWidth")->setValue(12.5); },
         [](const KRSettings& s) { return s.gridLineWidth() == 12.5; }},
        {"font size", [&] {
             // The index is looked up from the item data 24. Setting it from code does not emit
             // activated, which Qt keeps for a choice by the user, so the signal is emitted by
             // hand.
             control<QComboBox>("sizePopup")->setCurrentIndex(control<QComboBox>("sizePopup")->findData(24));
             emit control<QComboBox>("sizePopup")->activated(control<QComboBox>("sizePopup")->currentIndex());
         },
         [](const KRSettings& s) { return s.layoutInfoFont() && s.layoutInfoFont()->pointSizeF() == 24; }},
        {"text colour", [&] {
             control<KRColorPaletteButton>("textColorPalette")->setSelectedColor(QColor(255, 0, 0));
             emit control<KRColorPaletteButton>("textColorPalette")->colorDidChange(QColor(255, 0, 0));
         },
         [](const KRSettings& s) { return s.layoutInfoColor() && s.layoutInfoColor()->toQColor() == QColor(255, 0, 0); }},
        {"photo paths only", [&] {
             // No answer is scripted for this change, and it is expected to go through; the
             // cancelling test below scripts the second button instead.
             control<QComboBox>("photoSaveFormatPopup")->setCurrentIndex(1);
             emit control<QComboBox>("photoSaveFormatPopup")->activated(1);
         },
         [](const KRSettings& s) { return s.photoSaveFormat() == KRPhotoSaveFormat::photoPaths; }},
    };
    for (const Case& c : cases) {
        // The counter runs on through the cases, so the check is on the difference: no call fails
        // it, and so does a second one.
        const int before = delegate.settings;
        c.change();
        EXPECT_EQ(delegate.settings, before + 1) << c.control;
        ASSERT_TRUE(stored()) << c.control;
        EXPECT_TRUE(c.stored(*stored())) << c.control;
    }
    EXPECT_EQ(delegate.consent, 0);
    // A new window shows what was stored.
    KRSettingsWindow again;
    // This second window is not shown. Its controls must already hold the stored values when
    // window() is asked for, among them the 12.5 of the grid case.
    QDialog* shown = again.window();
    EXPECT_TRUE(shown->findChild<QCheckBox*>("showRuler")->isChecked());
    EXPECT_EQ(shown->findChild<KRNumberStepper*>("gridLineWidth")->value(), 12.5);
    EXPECT_EQ(shown->findChild<QComboBox*>("photoSaveFormatPopup")->currentData().toInt(), 1);
}

TEST_F(KRSettingsWindowTest, theEdgeColourSwitchedOffAndOnAgainKeepsTheLastColour)
{
    KRColorPaletteButton* edge = control<KRColorPaletteButton>("textEdgeColorPalette");
    // The colour button is also the switch for the edge colour, and the clicks below rely on it
    // starting on.
    ASSERT_TRUE(edge->isChecked());
    const QColor blue(0, 0, 255);
    edge->setSelectedColor(blue);
    emit edge->colorDidChange(blue);
    edge->click();  // off
    // Switching off clears the flag but leaves the colour in the record, which is what lets the
    // next click bring blue back.
    EXPECT_FALSE(stored()->isLayoutInfoEdgeColor());
    ASSERT_TRUE(stored()->layoutInfoEdgeColor());
    EXPECT_EQ(stored()->layoutInfoEdgeColor()->toQColor(), blue);
    edge->click();  // on again
    EXPECT_TRUE(stored()->isLayoutInfoEdgeColor());
    EXPECT_EQ(stored()->layoutInfoEdgeColor()->toQColor(), blue);
    // One call for the picked colour, one for off and one for on again.
    EXPECT_EQ(delegate.settings, 3);
}

TEST_F(KRSettingsWindowTest, cancellingThePathsOnlyFormatKeepsPhotosIncluded)
{
    // The second button of the alert is the one that cancels. The answer has to be queued before
    // the popup is activated, because the alert comes up during that call.
    alerts->answers.append(ScriptedAlertPresenter::Answer{kAlertFirstButtonReturn + 1});
    control<QComboBox>("photoSaveFormatPopup")->setCurrentIndex(1);
    emit control<QComboBox>("photoSaveFormatPopup")->activated(1);
    EXPECT_EQ(alerts->shown.size(), 1);
    EXPECT_EQ(control<QComboBox>("photoSaveFormatPopup")->currentData().toInt(), 0);
    // Nothing else is stored in this test, so there may be no record at all; that counts as photos
    // included.
    EXPECT_EQ(stored() ? stored()->photoSaveFormat() : KRPhotoSaveFormat::includePhotos, KRPhotoSaveFormat::includePhotos);
    EXPECT_EQ(delegate.settings, 0);
}

TEST_F(KRSettingsWindowTest, theReportingSwitchTellsOnlyARealConsentChange)
{
    // Consent is stored before the new window is built. The fixture's window was created earlier,
    // when this value was not yet set.
    KRConfig::usageSituationSurveyEnabled(true);
    KRSettingsWindow fresh;
    fresh.setDelegate(&delegate);
    QCheckBox* reporting = fresh.window()->findChild<QCheckBox*>("buttonUsage");
    ASSERT_TRUE(reporting->isChecked());
    // Withdrawing consent asks no question, so no timer is needed to answer one, and the stored
    // value changes during the click.
    reporting->click();
    EXPECT_FALSE(KRConfig::isUsageSituationSurvey());
    EXPECT_FALSE(reporting->isChecked());
    EXPECT_EQ(delegate.consent, 1);

    // Switching on asks first: closing the question changes nothing, Yes gives consent.
    for (const bool sayYes : {false, true}) {
        // The click below does not return until the question is closed. The timer is queued first
        // and fires inside the question's event loop; without it the test would wait there
        // forever.
        QTimer::singleShot(0, [&] {
            KRUsageSituationSurveyWindow* question = fresh.usageWindow();
            ASSERT_NE(question, nullptr);
            if (sayYes)
                consentButton(question, "buttonYes")->click();
            else
                question->window()->reject();
        });
        reporting->click();
        EXPECT_EQ(KRConfig::isUsageSituationSurvey(), sayYes);
        EXPECT_EQ(reporting->isChecked(), sayYes);
        // The count stands at 1 from the withdrawal above. Closing the question leaves it there,
        // and Yes raises it to 2.
        EXPECT_EQ(delegate.consent, sayYes ? 2 : 1);
    }
    EXPECT_EQ(delegate.settings, 0) << "consent is no setting of the record";
}

// A settings file that cannot be written (a folder or a pipe stands there): the first refused change
// of a window is told, naming the file, the later ones are not; the controls show what is stored, not
// the change; what stands there stays.
TEST_F(KRSettingsWindowTest, aChangeTheSettingsFileRefusesIsToldOnceAndNotShownAsMade)
{
    struct Case
    {
        const char* name;
        std::function<bool(const QString& path)> place;
        std::function<bool(const QString& path)> stays;
    };
    // Each case pairs a way to block the path with a check that the obstacle is still of the same
    // kind afterwards, so a save that replaced it with a regular file would fail.
    const Case cases[] = {
        {"a folder", [](const QString& path) { return QDir().mkpath(path); },
         [](const QString& path) { return QFileInfo(path).isDir(); }},
        {"a pipe", [](const QString& path) { return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0; },
         [](const QString& path) {
             // Opening a pipe for writing normally waits for a reader, so this case also shows
             // that saving does not hang there.
             struct stat info
             {
             };
             return ::stat(QFile::encodeName(path).constData(), &info) == 0 && S_ISFIFO(info.st_mode);
         }},
    };
    const QString path = KRUserDefaults::pathForSuite(KRConfig::suiteName);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A regular file left at the path would make both mkpath and mkfifo fail. The result is
        // not checked, as there may be no file yet.
        QFile::remove(path);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        ASSERT_TRUE(c.place(path));
        alerts->shown.clear();
        // The window remembers that it has told the user, so each case opens its own, and the
        // alert list is cleared to count from zero.
        KRSettingsWindow open;
        open.setDelegate(&delegate);
        open.showWindow();
        QCheckBox* ruler = open.window()->findChild<QCheckBox*>("showRuler");
        KRNumberStepper* grid = open.window()->findChild<KRNumberStepper*>("gridLineWidth");
        const double gridStored = grid->value();
        // Three refused changes on two controls must give one alert in total.
        ruler->click();
        grid->setValue(gridStored + 1);
        ruler->click();

        ASSERT_EQ(alerts->shown.size(), 1);
        EXPECT_EQ(alerts->shown.first().messageText, KRLocalizedString("alert_settings_not_saved"));
        EXPECT_TRUE(alerts->shown.first().informativeText.contains(path))
            << alerts->shown.first().informativeText.toStdString();
        EXPECT_EQ(ruler->isChecked(), stored()->isShowRuler());
        EXPECT_EQ(grid->value(), gridStored);
        EXPECT_TRUE(c.stays(path));
        open.close();
        // QFile::remove at the top of the loop cannot delete a folder, so the folder has to go
        // here before the pipe case can use the path.
        QDir(path).removeRecursively();
    }
}

// Consent withdrawn on a full disk (a mount: root only) is told with the cause, and the switch shows
// what is stored.
TEST_F(KRSettingsWindowTest, withdrawnConsentTheSettingsFileRefusesIsTold)
{
    // Declared first so that the small disk outlives the environment change and the window that
    // use it.
    const FullFileSystem disk;
    if (!disk.isMounted())
        GTEST_SKIP() << "no permission to mount a small file system (needs root)";
    const EnvironmentScope configHome({{"XDG_CONFIG_HOME", QFile::encodeName(disk.filePath("config"))}});
    // Consent is stored while there is still room, and the disk is filled afterwards. The other
    // way round this save would already be refused.
    ASSERT_TRUE(KRConfig::usageSituationSurveyEnabled(true));
    ASSERT_TRUE(disk.fill());
    KRSettingsWindow open;
    open.setDelegate(&delegate);
    QCheckBox* reporting = open.window()->findChild<QCheckBox*>("buttonUsage");
    ASSERT_TRUE(reporting->isChecked());
    reporting->click();

    EXPECT_TRUE(KRConfig::isUsageSituationSurvey());
    EXPECT_TRUE(reporting->isChecked());
    // The stored consent did not change, so the delegate hears nothing.
    EXPECT_EQ(delegate.consent, 0);
    ASSERT_EQ(alerts->shown.size(), 1);
    EXPECT_EQ(alerts->shown.first().messageText, KRLocalizedString("alert_settings_not_saved"));
    EXPECT_TRUE(alerts->shown.first().informativeText.contains(KRLocalizedString("save_failed_disk_full")))
        << alerts->shown.first().informativeText.toStdString();
}
