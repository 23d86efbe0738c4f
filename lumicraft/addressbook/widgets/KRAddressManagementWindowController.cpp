/*
 * Offers import, export and print log reset for the address book on a sheet of its own, plus a
 * link to the import help. Import, export and reset finish through closeWithResult, whose true or
 * false reaches the caller as whether to refresh its list. Import is the long path: a file panel,
 * reading on a pool thread, a return to the GUI thread, then a background write whose outcome
 * finishImport reports. Callbacks that can outlive the controller hold a QPointer and do nothing
 * once it is gone.
 */
#include "KRAddressManagementWindowController.h"

#include "KRAddressCSVWriter.h"
#include "KRAddressDataManager.h"
#include "KRAddressStoreAlerts.h"
#include "KRAlertController.h"
#include "KRFilePanels.h"
#include "KRImportAddressBook.h"
#include "KRLoadingWindowController.h"
#include "KRLocalization.h"
#include "network/KRNetworkUtils.h"
#include "KRPath.h"
#include "network/KRServerSettings.h"

#include "ui_KRAddressManagementWindowController.h"

#include <QPointer>
#include <QThreadPool>

#include <optional>

namespace {

const QString exportDefaultName = QStringLiteral("ravozozodozidoz");
const QString importHelpPath = QStringLiteral("/appinfo/lumicraft/import");

}  // namespace

KRAddressManagementWindowController::KRAddressManagementWindowController(KRAddressDataManager& book, QObject* parent)
    : KRBaseWindowController(parent)
    , mBook(book)
{
}

KRAddressManagementWindowController::~KRAddressManagementWindowController() = default;

void KRAddressManagementWindowController::setupWindow(QDialog* window)
{
    mUi = std::make_unique<Ui::KRAddressManagementWindowController>();
    mUi->setupUi(window);
    connect(mUi->importButton, &QPushButton::clicked, this, &KRAddressManagementWindowController::importButtonDidClick);
    connect(mUi->exportButton, &QPushButton::clicked, this, &KRAddressManagementWindowController::exportButtonDidClick);
    connect(mUi->resetPrintLogButton, &QPushButton::clicked, this, &KRAddressManagementWindowController::resetPrintLogDidClick);
    connect(mUi->informationButton, &QPushButton::clicked, this, &KRAddressManagementWindowController::informationDidClick);
    connect(mUi->cancelButton, &QPushButton::clicked, this, &KRAddressManagementWindowController::cancelButtonDidClick);
}

void KRAddressManagementWindowController::showManagementWindow(std::function<void(bool)> completion)
{
    // The sheet's response carries the result: OK means the list has to be read again, any other
    // response that it stayed as it was.
    beginCriticalSheet([completion = std::move(completion)](KRModalResponse response) {
        if (completion)
            completion(response == KRModalResponse::ok);
    });
}

void KRAddressManagementWindowController::closeWithResult(bool result)
{
    endModalSheet(result ? KRModalResponse::ok : KRModalResponse::cancel);
}

QString KRAddressManagementWindowController::defaultFolderPath()
{
    return KRPath::projectSaveFolder();
}

QUrl KRAddressManagementWindowController::importHelpURL()
{
    // The base and the path are joined as plain text, with the slash supplied by importHelpPath.
    // The scheme is set afterwards, so the link opens with https whatever scheme the base has.
    QUrl url(KRServerSettings::supportServerBase() + importHelpPath);
    url.setScheme(QStringLiteral("https"));
    return url;
}

void KRAddressManagementWindowController::importButtonDidClick()
{
    KRFilePanels::beginFileOpenForWindow(window(), {QStringLiteral("qad"), QStringLiteral("csv")}, defaultFolderPath(), false,
                                         [self = QPointer(this)](KRModalResponse response, const QList<QUrl>& urls) {
                                             // The panel may answer after the controller has been
                                             // destroyed, and self is null then.
                                             if (!self)
                                                 return;
                                             // Cancelling the file panel closes the management
                                             // sheet too, with the answer that nothing changed.
                                             if (response != KRModalResponse::ok || urls.isEmpty()) {
                                                 self->closeWithResult(false);
                                                 return;
                                             }
                                             self->importAddressData(urls.first().toLocalFile());
                                         });
}

// Starts the import and returns at once. While the controller exists, each way through ends in
// finishImport, which takes the loading sheet down; a new early return must go there as well, or
// the sheet stays up.
void KRAddressManagementWindowController::importAddressData(const QString& path)
{
    // Reading, parsing and writing the store run on pool threads behind the loading sheet.
    mLoadingSheet = KRLoadingWindowController::beginLoadingSheet();
    QThreadPool::globalInstance()->start([self = QPointer(this), path] {
        // Shared ownership lets the importer, with the addresses it has read, travel from the pool
        // thread to the queued call and live until that call is done with it.
        auto importer = std::make_shared<KRImportAddressBook>(path);
        const bool loaded = importer->load();
        // Queued on the application object, so the inner function runs on the GUI thread, where
        // widgets may be used. The controller is not touched on the pool thread; self is merely
        // carried along and tested after the switch.
        QMetaObject::invokeMethod(
            qApp,
            [self, importer, loaded] {
                if (!self)
                    return;
                // A file that can't be loaded is treated like a failed write: the book is left
                // alone and the user gets the same alert.
                if (!loaded) {
                    self->finishImport(KRAddressDataManager::WriteOutcome::Failed);
                    return;
                }
                // mBook is reached through self, so this is valid only after the test above. The
                // write finishes later, and self is therefore tested once more in its callback.
                self->mBook.registerAddressDataInBackground(importer->addressList(),
                                                            [self](KRAddressDataManager::WriteOutcome outcome) {
                                                                if (self)
                                                                    self->finishImport(outcome);
                                                            });
            },
            Qt::QueuedConnection);
    });
}

void KRAddressManagementWindowController::finishImport(KRAddressDataManager::WriteOutcome outcome)
{
    // The loading sheet is ended before any alert appears, so the two are not on screen together.
    KRLoadingWindowController::endLoadingSheet(mLoadingSheet);
    switch (outcome) {
    // Success needs no message; the caller's refreshed list shows it.
    case KRAddressDataManager::WriteOutcome::Stored: break;
    case KRAddressDataManager::WriteOutcome::Busy:
        KRAlertController::alertWithLocalizationKey(QStringLiteral("alert_address_store_busy"));
        break;
    case KRAddressDataManager::WriteOutcome::ReadOnly: KRAddressStoreAlerts::alertReadOnly(mBook); break;
    case KRAddressDataManager::WriteOutcome::Failed: KRAlertController::alertInvalidateFile(); break;
    }
    // Only Stored counts as a change. After Busy, ReadOnly or Failed the caller is told to leave
    // its list as it is.
    closeWithResult(outcome == KRAddressDataManager::WriteOutcome::Stored);
}

QString KRAddressManagementWindowController::createExportCSVDataString(KRAddressDataManager& book)
{
    // Works from the given book alone and uses no window state, so the text can be had without
    // showing the sheet.
    return KRAddressCSVWriter::csvText(book.registeredAddressList());
}

void KRAddressManagementWindowController::exportButtonDidClick()
{
    KRFilePanels::beginFileSaveForWindow(
        window(), QStringLiteral("csv"), defaultFolderPath(), exportDefaultName,
        [self = QPointer(this)](KRModalResponse response, const QString& path) {
            if (!self)
                return;
            WNError error;
            // The conditions are tested from left to right, so a cancelled panel or an empty path
            // neither writes a file nor raises the alert. The alert shows the writer's own
            // message.
            if (response == KRModalResponse::ok && !path.isEmpty()
                && !KRAddressCSVWriter::writeAddressList(path, self->mBook.registeredAddressList(), &error))
                KRAlertController::alertSyncWithTitle(KRLocalizedString(QStringLiteral("alert_save_failed")), error.message);
            // An export leaves the list as it was.
            self->closeWithResult(false);
        });
}

void KRAddressManagementWindowController::resetPrintLogDidClick()
{
    // Works on a copy and hands the whole list over in one call, so there is a single result to
    // check and one alert at most. An empty book skips the write and closes with true.
    QList<KRAddressDataInfo> list = mBook.registeredAddressList();
    for (KRAddressDataInfo& record : list)
        record.setPrintLog(KRPrintLog::notPrinted);
    // An empty book has nothing to reset; a refused write changed nothing.
    if (!list.isEmpty() && !mBook.editAddressDataWithAddressInfoList(list)) {
        // The alert comes before the sheet closes, and the false answer keeps the caller from
        // reloading.
        KRAddressStoreAlerts::alertLastWriteFailure(mBook);
        closeWithResult(false);
        return;
    }
    closeWithResult(true);
}

void KRAddressManagementWindowController::informationDidClick()
{
    // Opens the help page in the browser and leaves the sheet open, so the user can go on to
    // import afterwards.
    KRNetworkUtils::openInBrowserWithURL(importHelpURL());
}
