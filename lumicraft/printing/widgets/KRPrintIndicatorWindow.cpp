/*
 * Shows the progress of sending print data, with a button that cancels or, when selected, only
 * closes. setIndicatorVaue, indicatorFinish and closeWithoutCompletion queue their work on this
 * object's thread, so a printing thread can call them and return at once. Both the button and the
 * end of printing lead to close, which ends the modal state and drops the cancel block.
 */
#include "KRPrintIndicatorWindow.h"

#include "KRApplicationShell.h"
#include "KRButton.h"
#include "KRLocalization.h"
#include "ui_KRPrintIndicatorWindow.h"

#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>

namespace {
constexpr int kCloseDelayMs = 1000;
const QColor kButtonBackground(60, 96, 149);
}  // namespace

KRPrintIndicatorWindow::KRPrintIndicatorWindow(std::function<void()> cancelBlock, QObject* parent)
    : KRBaseWindowController(parent)
    , mCancelBlock(std::move(cancelBlock))
{
}

KRPrintIndicatorWindow::~KRPrintIndicatorWindow() = default;

void KRPrintIndicatorWindow::setupWindow(QDialog* window)
{
    mUi = std::make_unique<Ui::KRPrintIndicatorWindow>();
    mUi->setupUi(window);
    connect(mUi->cancelButton, &QPushButton::clicked, this, &KRPrintIndicatorWindow::buttonAction);
}

void KRPrintIndicatorWindow::windowDidLoad()
{
    updateFrame();
    KRButton* button = mUi->cancelButton;
    button->setIsSelected(false);
    button->setTitle(KRLocalizedString(QStringLiteral("cancel")), KRButton::StateNormal);
    button->setTitle(KRLocalizedString(QStringLiteral("sending")), KRButton::StateDisabled);
    button->setTitle(KRLocalizedString(QStringLiteral("ok")), KRButton::StateSelected);
    for (int state : {KRButton::StateNormal, KRButton::StateDisabled, KRButton::StateSelected}) {
        // The colours are the same in each state, so only the title tells them apart.
        button->setTitleColor(Qt::white, state);
        button->setBackgroundColor(kButtonBackground, state);
    }
    mUi->titleLabel->setText(KRLocalizedString(QStringLiteral("sending_print_data")));
    mUi->indicator->setValue(0);
    mUi->indicator->setVisible(true);
    mUi->checkmark->setVisible(false);
}

// The widgets exist only once setupWindow has run; before that this and the other accessors return
// null.
QLabel* KRPrintIndicatorWindow::titleLabel() const
{
    return mUi ? mUi->titleLabel : nullptr;
}

QLabel* KRPrintIndicatorWindow::checkmark() const
{
    return mUi ? mUi->checkmark : nullptr;
}

QProgressBar* KRPrintIndicatorWindow::indicator() const
{
    return mUi ? mUi->indicator : nullptr;
}

KRButton* KRPrintIndicatorWindow::cancelButton() const
{
    return mUi ? mUi->cancelButton : nullptr;
}

void KRPrintIndicatorWindow::updateFrame()
{
    QDialog* sheet = window();
    QWidget* mainWindow = KRApplicationShell::sharedManager().mainWindow();
    const QRect mainFrame = mainWindow ? mainWindow->frameGeometry() : QRect();
    const QSize size = sheet->size();
    // Centres the window on the main one: a main frame at x 100, 1000 wide, and a window 400 wide
    // give 100 + 500 - 200 = 400.
    sheet->move(mainFrame.x() + mainFrame.width() / 2 - size.width() / 2,
                mainFrame.y() + mainFrame.height() / 2 - size.height() / 2);
}

void KRPrintIndicatorWindow::setIndicatorVaue(int value)
{
    QMetaObject::invokeMethod(
        this,
        [this, value] {
            // Called for its effect, as the result is dropped: the next line uses indicator(),
            // which is null before setupWindow has run.
            window();
            indicator()->setValue(value);
            repaintWindow();
        },
        Qt::QueuedConnection);
}

void KRPrintIndicatorWindow::indicatorFinish()
{
    QMetaObject::invokeMethod(
        this,
        [this] {
            window();
            indicator()->setValue(100);
            titleLabel()->setText(KRLocalizedString(QStringLiteral("send_print_data_complete")));
            indicator()->setVisible(false);
            checkmark()->setVisible(true);
            repaintWindow();
            // Leaves the completion text up for a second. With this as the context object, the
            // timer does nothing if the controller is destroyed first.
            QTimer::singleShot(kCloseDelayMs, this, &KRPrintIndicatorWindow::close);
        },
        Qt::QueuedConnection);
}

void KRPrintIndicatorWindow::closeWithoutCompletion()
{
    QMetaObject::invokeMethod(this, &KRPrintIndicatorWindow::close, Qt::QueuedConnection);
}

void KRPrintIndicatorWindow::buttonAction()
{
    KRButton* button = cancelButton();
    // A disabled button means that a click was already handled, so the cancel block cannot run
    // twice.
    if (!button || !button->isEnabled())
        return;
    // A selected button carries the "ok" title, and a click on it closes without cancelling.
    if (!button->isSelected() && mCancelBlock)
        mCancelBlock();
    button->setEnabled(false);
    close();
}

void KRPrintIndicatorWindow::close()
{
    stopModal();
    // Releases what the block captured and keeps a later click from cancelling a print that has
    // ended.
    mCancelBlock = nullptr;
    if (isWindowLoaded())
        window()->close();
}

void KRPrintIndicatorWindow::repaintWindow()
{
    // Drawn now: the main thread may be busy printing until the next job hands it back.
    if (isWindowLoaded() && window()->isVisible())
        window()->repaint();
}
