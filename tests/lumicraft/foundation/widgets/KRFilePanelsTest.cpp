/*
 * Opens the file panels on a test shell and plays the user: each test begins a panel, finds it as
 * a QFileDialog below the main window, picks or types a name and ends it with accept or reject.
 * The begin call returns while the panel is still open, and the completion has run by the time
 * accept or reject returns. A finished panel is deleted later, so tests that open several run the
 * deferred deletions in between; otherwise the lookup could find the old one. The shell's modal
 * status and the remembered folders are checked along the way.
 */
#include "KRFilePanels.h"

#include "KRApplicationShellStandIn.h"
#include "KRConfig.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>

#include <optional>

#include <gtest/gtest.h>

namespace {

// Gives each test its own shell and its own temporary folder, which is removed with the fixture.
class KRFilePanelsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        shell = std::make_shared<KRApplicationShellStandIn>();
        // The shell is installed before any panel is opened, because openSelectPhoto and
        // saveProject are given no window and their panels are looked up below this shell's main
        // window.
        KRApplicationShell::install(shell);
        shell->mainWindow()->show();
        ASSERT_TRUE(folder.isValid());
    }
    void TearDown() override { KRApplicationShell::install(nullptr); }

    // Null when no panel exists, which the tests use to check that one was opened or released.
    QFileDialog* panel() { return shell->mainWindow()->findChild<QFileDialog*>(); }
    // Creates an empty file and returns its full path; the file is closed when the function ends.
    // A name may contain a subfolder, but that has to exist already.
    QString touch(const QString& name)
    {
        QFile file(folder.filePath(name));
        file.open(QIODevice::WriteOnly);
        return file.fileName();
    }

    std::shared_ptr<KRApplicationShellStandIn> shell;
    QTemporaryDir folder;
};

}  // namespace

TEST_F(KRFilePanelsTest, openPanelIsASheetUntilItEndsAndReportsTheChosenFiles)
{
    const QString photo = touch(QStringLiteral("photo.png"));
    std::optional<KRModalResponse> response;
    // Neither 2, the status while the panel is open, nor 0, the status after it, so a completion
    // that never ran cannot pass for one that saw 0.
    unsigned statusAtCompletion = 99;
    QList<QUrl> chosen;
    KRFilePanels::beginFileOpenForWindow(shell->mainWindow(), {QStringLiteral("png")}, folder.path(), false,
                                         [&](KRModalResponse answer, const QList<QUrl>& urls) {
                                             response = answer;
                                             chosen = urls;
                                             statusAtCompletion = shell->modalStatus();
                                         });
    ASSERT_NE(panel(), nullptr);
    EXPECT_EQ(shell->modalStatus(), 2u);
    EXPECT_TRUE(shell->hasAttachedSheet());
    EXPECT_EQ(panel()->directory().absolutePath(), QDir(folder.path()).absolutePath());
    EXPECT_EQ(panel()->fileMode(), QFileDialog::ExistingFile);

    panel()->selectFile(photo);
    // accept is protected in QFileDialog but public in QDialog. The call through the base class
    // still reaches the panel's own version, since it is virtual.
    static_cast<QDialog*>(panel())->accept();  // presses the panel's accept button
    EXPECT_EQ(response, KRModalResponse::ok);
    EXPECT_EQ(chosen, QList<QUrl>({QUrl::fromLocalFile(photo)}));
    EXPECT_EQ(statusAtCompletion, 0u) << "the status is cleared before the completion runs";
    EXPECT_FALSE(shell->hasAttachedSheet());
}

TEST_F(KRFilePanelsTest, savePanelOffersTheDefaultNameWithItsExtension)
{
    std::optional<KRModalResponse> response;
    QString path = QStringLiteral("unset");
    KRFilePanels::beginFileSaveForWindow(shell->mainWindow(), QStringLiteral("lcpx"), folder.path(),
                                         QStringLiteral("Untitled3"), [&](KRModalResponse answer, const QString& chosen) {
                                             response = answer;
                                             path = chosen;
                                         });
    ASSERT_NE(panel(), nullptr);
    // The name is given without an extension, and the panel offers it as Untitled3.lcpx in the
    // given folder.
    EXPECT_EQ(panel()->selectedFiles(), QStringList({folder.filePath(QStringLiteral("Untitled3.lcpx"))}));
    static_cast<QDialog*>(panel())->accept();  // presses the panel's accept button
    EXPECT_EQ(response, KRModalResponse::ok);
    EXPECT_EQ(path, folder.filePath(QStringLiteral("Untitled3.lcpx")));
    EXPECT_EQ(shell->modalStatus(), 0u);
}

// The saved file always carries the panel's file type, whatever the name typed holds; a name the
// type is added to is checked for an existing file under that whole name.
TEST_F(KRFilePanelsTest, savePanelAddsItsFileTypeToEveryNameWithoutIt)
{
    // Only the panel's own type counts as an extension: .final and .2026 are kept as part of the
    // name and .lcpx is added after them. The comparison ignores case, so Trip.LCPX stays as
    // typed.
    const QList<std::pair<QString, QString>> typedAndSaved = {
        {QStringLiteral("Trip"), QStringLiteral("Trip.lcpx")},
        {QStringLiteral("Trip v2.final"), QStringLiteral("Trip v2.final.lcpx")},
        {QStringLiteral("été.2026"), QStringLiteral("été.2026.lcpx")},
        {QStringLiteral("Trip.lcpx"), QStringLiteral("Trip.lcpx")},
        {QStringLiteral("Trip.LCPX"), QStringLiteral("Trip.LCPX")},
    };
    for (const auto& [typed, saved] : typedAndSaved) {
        QString path;
        KRFilePanels::beginFileSaveForWindow(shell->mainWindow(), QStringLiteral("lcpx"), folder.path(),
                                             QStringLiteral("Untitled1"),
                                             [&](KRModalResponse, const QString& chosen) { path = chosen; });
        ASSERT_NE(panel(), nullptr);
        panel()->selectFile(typed);
        static_cast<QDialog*>(panel())->accept();
        EXPECT_EQ(path, folder.filePath(saved)) << typed.toStdString() << " was saved as " << path.toStdString();
        // Removes the finished panel now, so that panel() finds the new one in the next round.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The typed name Old.v1 does not exist as a file, but Old.v1.lcpx does, so the question about
    // replacing it can come only if the type is added before the check.
    touch(QStringLiteral("Old.v1.lcpx"));
    QString path = QStringLiteral("unset");
    KRFilePanels::beginFileSaveForWindow(shell->mainWindow(), QStringLiteral("lcpx"), folder.path(),
                                         QStringLiteral("Untitled1"),
                                         [&](KRModalResponse, const QString& chosen) { path = chosen; });
    ASSERT_NE(panel(), nullptr);
    panel()->selectFile(QStringLiteral("Old.v1"));
    QString asked;
    // accept does not return while the question is open, so the answer has to be arranged
    // beforehand. The timer fires inside the question's own event loop, notes its text and presses
    // No. If no question is open, asked stays empty and the check below fails.
    QTimer::singleShot(0, [&asked] {
        if (auto* question = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            asked = question->text();
            question->button(QMessageBox::No)->click();
        }
    });
    static_cast<QDialog*>(panel())->accept();
    EXPECT_TRUE(asked.contains(QStringLiteral("Old.v1.lcpx"))) << "asked: " << asked.toStdString();
    EXPECT_EQ(path, QStringLiteral("unset")) << "the old file is kept when the answer is No";
    // Answering No returns to the panel instead of ending it, so the completion has not run and
    // another name could be chosen.
    EXPECT_TRUE(panel()->isVisible());
    // Ends the panel while path, which its completion writes to, still exists.
    panel()->reject();
}

TEST_F(KRFilePanelsTest, cancelledPanelStillCallsTheCompletion)
{
    std::optional<KRModalResponse> response;
    // The file type is empty here, so the panel is opened without an extension to add.
    KRFilePanels::beginFileSaveForWindow(shell->mainWindow(), QString(), folder.path(), QStringLiteral("a"),
                                         [&](KRModalResponse answer, const QString&) { response = answer; });
    ASSERT_NE(panel(), nullptr);
    panel()->reject();
    EXPECT_EQ(response, KRModalResponse::cancel);
    EXPECT_EQ(shell->modalStatus(), 0u);
    // The panel is released through a deferred deletion, which is carried out here without running
    // the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(panel(), nullptr) << "the panel is released after it ends";
}

TEST_F(KRFilePanelsTest, photoAndProjectPanelsRememberTheirFolders)
{
    QTemporaryDir config;
    // The remembered folders are settings, so the configuration directory is moved to a temporary
    // one for this test and the earlier value is put back at the end.
    const QByteArray savedConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());

    QDir(folder.path()).mkdir(QStringLiteral("trip"));
    const QString photo = touch(QStringLiteral("trip/beach.jpg"));
    KRConfig::setSelectPhotoLatestFolder(folder.path());
    QList<QUrl> chosen;
    // True allows several files, which gives the mode ExistingFiles; the first test passes false
    // and gets ExistingFile.
    KRFilePanels::openSelectPhoto(true, [&](KRModalResponse, const QList<QUrl>& urls) { chosen = urls; });
    ASSERT_NE(panel(), nullptr);
    EXPECT_EQ(panel()->directory().absolutePath(), QDir(folder.path()).absolutePath());
    EXPECT_EQ(panel()->fileMode(), QFileDialog::ExistingFiles);
    panel()->selectFile(photo);
    static_cast<QDialog*>(panel())->accept();
    EXPECT_EQ(chosen, QList<QUrl>({QUrl::fromLocalFile(photo)}));
    // The panel opened in the parent folder, but the photo was taken from trip, so the folder of
    // the chosen file is what is remembered for next time.
    EXPECT_EQ(KRConfig::selectPhotoLatestFolder(), folder.filePath(QStringLiteral("trip")));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // With Untitled2 already there, the panel has to offer the next number, Untitled3.
    touch(QStringLiteral("Untitled2.lcpx"));
    KRConfig::setSavingLatestFolder(folder.path());
    QString saved;
    KRFilePanels::saveProject([&](KRModalResponse, const QString& path) { saved = path; });
    ASSERT_NE(panel(), nullptr);
    EXPECT_EQ(panel()->selectedFiles(), QStringList({folder.filePath(QStringLiteral("Untitled3.lcpx"))}));
    static_cast<QDialog*>(panel())->accept();
    EXPECT_EQ(saved, folder.filePath(QStringLiteral("Untitled3.lcpx")));
    EXPECT_EQ(KRConfig::savingLatestFolder(), folder.path());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // A missing completion is allowed: rejecting the panel must work without one and leave the
    // remembered folder as it was.
    KRFilePanels::saveProject(nullptr);
    ASSERT_NE(panel(), nullptr);
    panel()->reject();
    EXPECT_EQ(KRConfig::savingLatestFolder(), folder.path()) << "a cancelled panel still answers the offered path";
    qputenv("XDG_CONFIG_HOME", savedConfig);
}
