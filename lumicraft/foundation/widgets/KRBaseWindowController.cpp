/*
 * Builds a dialog on first request and runs it either in a blocking modal loop or as a sheet whose
 * end arrives through a signal. Both ways get the dialog from window(), raise the shell's modal
 * status before it shows and clear it once it is hidden. Responses travel as dialog result codes:
 * stopModal() and endModalSheet() hand one to done(), and exec() or the finished signal brings it
 * back.
 */
#include "KRBaseWindowController.h"

#include "KRApplicationShell.h"
#include "KRBaseWindow.h"
#include "KRButton.h"
#include "KRLabel.h"
#include "KRLocalization.h"
#include "KRTextField.h"

#include <QDialog>
#include <QEvent>

namespace {

// The dialog's result code stands for the response only here, where the window starts and ends.
int dialogCodeOfResponse(KRModalResponse response)
{
    return response == KRModalResponse::ok ? QDialog::Accepted : QDialog::Rejected;
}

KRModalResponse responseOfDialogCode(int code)
{
    return code == QDialog::Accepted ? KRModalResponse::ok : KRModalResponse::cancel;
}

}  // namespace

KRBaseWindowController::KRBaseWindowController(QObject* parent)
    : QObject(parent)
{
}

KRBaseWindowController::~KRBaseWindowController()
{
    // mWindow is deleted after this body, and its destroyed signal would then call release() on
    // the pointer being torn down, so the connections to this controller are cut first.
    if (mWindow)
        mWindow->disconnect(this);
}

QDialog* KRBaseWindowController::window()
{
    if (!mWindow)
        loadWindow();
    return mWindow.get();
}

QString KRBaseWindowController::windowNibName() const
{
    return QString::fromLatin1(metaObject()->className());
}

namespace {

// Applies the localisation keys the interface file gave the window's own controls.
void awakeControlsFromNib(QWidget* window)
{
    for (KRButton* button : window->findChildren<KRButton*>())
        button->awakeFromNib();
    for (KRLabel* label : window->findChildren<KRLabel*>())
        label->awakeFromNib();
    for (KRTextField* field : window->findChildren<KRTextField*>())
        field->awakeFromNib();
}

}  // namespace

void KRBaseWindowController::loadWindow()
{
    mWindow.reset(createWindow(KRApplicationShell::sharedManager().mainWindow()));
    // The dialog is owned by the unique_ptr and also by its Qt parent. If the parent deletes it,
    // the pointer lets go without a second delete, and the next window() call builds a new dialog.
    connect(mWindow.get(), &QObject::destroyed, this, [this] { (void)mWindow.release(); });
    mWindow->setObjectName(windowNibName());
    // mWindow is already filled, so a window() call from a subclass's setupWindow() gets this
    // dialog instead of starting a second load. The controls must exist before the next step,
    // which searches the dialog's children.
    setupWindow(mWindow.get());
    awakeControlsFromNib(mWindow.get());
    if (auto* baseWindow = qobject_cast<KRBaseWindow*>(mWindow.get()))
        baseWindow->awakeFromNib();
    // The key is read only during loading, so it has to be set before the first window() call.
    if (!mWindowTitle.isEmpty())
        mWindow->setWindowTitle(KRLocalizedString(mWindowTitle));
    mWindow->installEventFilter(this);
    windowDidLoad();
}

QDialog* KRBaseWindowController::createWindow(QWidget* parent)
{
    return new QDialog(parent);
}

void KRBaseWindowController::setupWindow(QDialog*) { }

bool KRBaseWindowController::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == mWindow.get() && event->type() == QEvent::Close)
        windowWillClose();
    return QObject::eventFilter(watched, event);
}

KRModalResponse KRBaseWindowController::showModalWindow()
{
    setModalStatus(KRApplicationShell::ModalStatusModalWindow);
    QDialog* dialog = window();
    dialog->setWindowModality(Qt::ApplicationModal);
    const KRModalResponse response = responseOfDialogCode(dialog->exec());
    dialog->hide();
    cancelModalStatus();
    return response;
}

void KRBaseWindowController::stopModal(KRModalResponse response)
{
    if (mWindow)
        mWindow->done(dialogCodeOfResponse(response));
}

void KRBaseWindowController::beginModalSheet(std::function<void(KRModalResponse)> handler)
{
    beginSheet(KRApplicationShell::ModalStatusSheet, std::move(handler));
}

void KRBaseWindowController::beginCriticalSheet(std::function<void(KRModalResponse)> handler)
{
    beginSheet(KRApplicationShell::ModalStatusCriticalSheet, std::move(handler));
}

void KRBaseWindowController::beginSheet(unsigned status, std::function<void(KRModalResponse)> handler)
{
    setModalStatus(status);
    QDialog* sheet = window();
    sheet->setWindowModality(Qt::WindowModal);
    // The connection is known only after the lambda has been built, so the lambda reaches it
    // through this shared pointer.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = connect(sheet, &QDialog::finished, this, [this, sheet, connection, handler](int code) {
        // The dialog is reused, and a connection left in place would call this handler again when
        // the next sheet ends.
        disconnect(*connection);
        sheet->hide();
        // Cleared before the handler is queued, so a handler that begins another sheet keeps its
        // new status.
        cancelModalStatus();
        // Called on this controller: one freed before that turn drops the call with it.
        QMetaObject::invokeMethod(
            this,
            [handler, response = responseOfDialogCode(code)] {
                if (handler)
                    handler(response);
            },
            Qt::QueuedConnection);
    });
    sheet->open();
}

void KRBaseWindowController::endModalSheet(KRModalResponse response)
{
    // done() emits finished even on a hidden dialog; the check makes a call with no window showing
    // do nothing.
    if (mWindow && mWindow->isVisible())
        mWindow->done(dialogCodeOfResponse(response));
}

void KRBaseWindowController::setModalStatus(unsigned status)
{
    KRApplicationShell::sharedManager().changeModalStatus(status);
}

void KRBaseWindowController::cancelModalStatus()
{
    setModalStatus(KRApplicationShell::ModalStatusNone);
}
