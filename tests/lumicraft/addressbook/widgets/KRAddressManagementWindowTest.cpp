/*
 * Drives the address management sheet through import, export, print-log reset, help and cancel,
 * and the confirmation window through its two buttons. A management test opens the sheet, calls a
 * click handler, picks or rejects a file in the panel where one is shown, and waits for the
 * completion callback to append its flag to the answer list. That flag tells whether the book
 * changed, so the tests compare it with the book's contents and the alerts raised. Tests that open
 * the sheet twice clear the list in between, because the wait ends as soon as the list is not
 * empty.
 */
#include "AddressWindowFixture.h"
#include "EventLoopTurns.h"
#include "KRAddressConfirmWindowController.h"
#include "KRAddressManagementWindowController.h"
#include "KRAddressStore.h"
#include "KRLocalization.h"
#include "WaitFor.h"
#include "network/KRNetworkUtils.h"
#include "network/KRServerSettings.h"
#include "../StoreWriteLockHolder.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>

namespace {

class KRAddressManagementWindowTest : public AddressWindowFixture
{
protected:
    void open()
    {
        // Appending instead of overwriting lets a comparison with a one-element list also catch a
        // callback that fired twice.
        sheet->showManagementWindow([this](bool changed) { answers.append(changed); });
    }
    QFileDialog* panel() const { return sheet->window()->findChild<QFileDialog*>(); }
    bool answered()
    {
        return waitFor([&] { return !answers.isEmpty(); });
    }
    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        // The file is closed when this local goes out of scope, so its bytes are on disk before
        // the path is handed to an import.
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }
    void choose(const QString& path)
    {
        // A failed ASSERT leaves only this helper, not the calling test, which then stops at its
        // own wait for an answer.
        ASSERT_NE(panel(), nullptr);
        panel()->selectFile(path);
        // QFileDialog declares accept() protected while QDialog has it public; the cast makes the
        // call compile, and virtual dispatch still runs the file dialog's version.
        static_cast<QDialog*>(panel())->accept();
    }
    // Opens the window, asks for an import and chooses the file in the panel.
    void importFile(const QString& path)
    {
        open();
        sheet->importButtonDidClick();
        choose(path);
    }

    std::unique_ptr<KRAddressManagementWindowController> sheet = std::make_unique<KRAddressManagementWindowController>(book);
    QList<bool> answers;
};

}  // namespace

TEST_F(KRAddressManagementWindowTest, importsACsvFileAndReportsTheChange)
{
    // One header row and two data rows, hence the two addresses expected below.
    const QString csv = writeFile(QStringLiteral("book.csv"),
                                  QStringLiteral("姓,名,郵便番号\n加藤,一郎,1234567\n木村,花子,7654321\n").toUtf8());
    importFile(csv);
    ASSERT_TRUE(answered());
    EXPECT_EQ(answers, QList<bool>{true});
    EXPECT_EQ(book.registeredAddressList().size(), 2);
    EXPECT_EQ(shell->modalStatus(), 0u);
}

TEST_F(KRAddressManagementWindowTest, refusedOrCancelledImportsChangeNothing)
{
    // Despite its name the file has content: a single line, with none of the column names used in
    // the other tests and no row after it.
    const QString empty = writeFile(QStringLiteral("empty.csv"), QByteArray("no,names,here\n"));
    importFile(empty);
    ASSERT_TRUE(answered());
    EXPECT_EQ(answers, QList<bool>{false});
    // The alert gets its own wait, so the test does not depend on whether it comes before or after
    // the answer.
    ASSERT_TRUE(waitFor([&] { return alertCountWithMessageKey("alert_invalidate_file") == 1; }));

    answers.clear();
    open();
    sheet->importButtonDidClick();
    ASSERT_NE(panel(), nullptr);
    panel()->reject();
    ASSERT_TRUE(answered());
    EXPECT_EQ(answers, QList<bool>{false});
    EXPECT_TRUE(book.registeredAddressList().isEmpty());
}

TEST_F(KRAddressManagementWindowTest, anImportIntoABusyStoreKeepsTheWindowLiveAndSaysTheBookIsBusy)
{
    // One address is there beforehand, so a count of 1 after the failed import shows that nothing
    // was added and nothing lost.
    store(QStringLiteral("加藤"), QStringLiteral("かとう"));
    const QString csv = writeFile(QStringLiteral("book.csv"), QStringLiteral("姓,名\n木村,花子\n").toUtf8());
    // Another program holds the store's write lock until its input closes.
    StoreWriteLockHolder holder(folder.filePath(QStringLiteral("Database/")) + KRAddressStore::storeFileName);
    // Without a held lock the import would not be blocked, and the timing below would prove
    // nothing.
    ASSERT_TRUE(holder.holds());

    // The interface thread turns throughout: the longest turn of its event loop stays short.
    EventLoopTurns turns;
    importFile(csv);
    // The answer may come only after the store has given up waiting, so this wait must outlast the
    // store's own busy timeout.
    ASSERT_TRUE(waitFor([&] { return !answers.isEmpty(); }, KRAddressStore::busyTimeoutMilliseconds + 10000));
    turns.stop();
    // Waiting for the store on the interface thread would hold one turn for the whole busy wait.
    EXPECT_LT(turns.longestMilliseconds(), KRAddressStore::busyTimeoutMilliseconds / 4);
    EXPECT_EQ(answers, QList<bool>{false});
    // The very same file imports further down, so the failure has to be put down to the busy store
    // and not to the file.
    EXPECT_EQ(alertCountWithMessageKey("alert_address_store_busy"), 1);
    EXPECT_EQ(alertCountWithMessageKey("alert_invalidate_file"), 0);
    EXPECT_EQ(book.registeredAddressList().size(), 1);

    // Once the other program lets go, the same import goes through.
    ASSERT_TRUE(holder.release());
    // The old false would otherwise end the next wait at once.
    answers.clear();
    importFile(csv);
    ASSERT_TRUE(answered());
    EXPECT_EQ(answers, QList<bool>{true});
    EXPECT_EQ(book.registeredAddressList().size(), 2);
}

TEST_F(KRAddressManagementWindowTest, exportWritesTheListAndNeverReportsAChange)
{
    const QString path = folder.filePath(QStringLiteral("out.csv"));
    open();
    sheet->exportButtonDidClick();
    ASSERT_NE(panel(), nullptr);
    // Read before choose() replaces the proposed name; value(0) yields an empty string when
    // nothing is selected, which fails the check without an out-of-range access.
    EXPECT_TRUE(panel()->selectedFiles().value(0).endsWith(QStringLiteral("/ravozozodozidoz.csv")));
    choose(path);
    ASSERT_TRUE(answered());
    // Even a successful export answers false, since writing a file leaves the book as it was.
    EXPECT_EQ(answers, QList<bool>{false});
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray text = written.readAll();
    EXPECT_EQ(text.count('\n'), 1) << "an empty book exports the header line only";
    EXPECT_EQ(QString::fromUtf8(text), KRAddressManagementWindowController::createExportCSVDataString(book));

    answers.clear();
    open();
    sheet->exportButtonDidClick();
    // The parent folder was never created, so the file cannot be opened for writing. The answer is
    // false either way; only the alert tells failure from success.
    choose(folder.filePath(QStringLiteral("missing-folder/out.csv")));
    ASSERT_TRUE(answered());
    EXPECT_EQ(answers, QList<bool>{false});
    ASSERT_TRUE(waitFor([&] { return alertCountWithMessageKey("alert_save_failed") == 1; }));
    EXPECT_TRUE(alerts->shown.last().informativeText.contains(QStringLiteral("missing-folder/out.csv")))
        << "the alert names the file";
}

TEST_F(KRAddressManagementWindowTest, resetClearsEveryPrintLog)
{
    // Two different states other than notPrinted, so a reset that handled just one of them would
    // be noticed.
    store(QStringLiteral("加藤"), QStringLiteral("かとう"), KRPrintLog::printed);
    store(QStringLiteral("木村"), QStringLiteral("きむら"), KRPrintLog::mourning);
    open();
    sheet->resetPrintLogDidClick();
    ASSERT_TRUE(answered());
    EXPECT_EQ(answers, QList<bool>{true});
    // A second manager on the same database reads what was stored, not what the first one holds in
    // memory.
    KRAddressDataManager reopened(book.databaseURL());
    for (const KRAddressDataInfo& info : reopened.registeredAddressList())
        EXPECT_EQ(info.printLog(), KRPrintLog::notPrinted);
}

TEST_F(KRAddressManagementWindowTest, helpOpensTheImportPageOverHttps)
{
    const QString savedBase = KRServerSettings::supportServerBase();
    // The base is given as http on purpose: the https address expected below shows that the scheme
    // is changed on the way.
    KRServerSettings::setSupportServerBase(QStringLiteral("http://support.example"));
    QList<QUrl> opened;
    KRNetworkUtils::setBrowserOpener([&](const QUrl& url) { opened.append(url); });
    open();
    sheet->informationDidClick();
    // The opener refers to a local list, so it is taken out before that list goes away; the server
    // base is shared state and is put back too.
    KRNetworkUtils::setBrowserOpener({});
    KRServerSettings::setSupportServerBase(savedBase);
    EXPECT_EQ(opened, QList<QUrl>{QUrl(QStringLiteral("https://support.example/appinfo/lumicraft/import"))});
    EXPECT_TRUE(sheet->window()->isVisible()) << "the sheet stays open";
    sheet->cancelButtonDidClick();
    ASSERT_TRUE(answered());
    EXPECT_EQ(answers, QList<bool>{false});
}

TEST_F(KRAddressManagementWindowTest, confirmationAnswersCancelOrOkInBothUses)
{
    using Show = void (KRAddressConfirmWindowController::*)(std::function<void(KRModalResponse)>);
    // Member function pointers let one loop body cover both messages with both buttons, four
    // combinations in all.
    const QList<std::pair<Show, const char*>> uses = {
        {&KRAddressConfirmWindowController::showNoAddressConfirmWindow, "address_confirm_message"},
        {&KRAddressConfirmWindowController::showPrintLogRestConfirmWindow, "address_confirm_printlog"},
    };
    for (const auto& [show, messageKey] : uses) {
        for (const char* buttonName : {"newCreateButton", "importButton"}) {
            KRAddressConfirmWindowController confirm;
            QList<KRModalResponse> codes;
            (confirm.*show)([&](KRModalResponse code) { codes.append(code); });
            EXPECT_EQ(shell->modalStatus(), 2u);
            EXPECT_EQ(confirm.window()->findChild<QLabel*>(QStringLiteral("messageLabel"))->text(),
                      KRLocalizedString(QLatin1String(messageKey)));
            confirm.window()->findChild<QPushButton*>(QLatin1String(buttonName))->click();
            ASSERT_TRUE(waitFor([&] { return !codes.isEmpty(); }));
            // The importButton must answer ok and the newCreateButton cancel, each exactly once.
            EXPECT_EQ(codes,
                      QList<KRModalResponse>{QLatin1String(buttonName) == QLatin1String("importButton")
                                                 ? KRModalResponse::ok
                                                 : KRModalResponse::cancel});
        }
    }
}
