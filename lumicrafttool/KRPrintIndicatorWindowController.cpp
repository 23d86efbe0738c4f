#include "KRPrintIndicatorWindowController.h"

#include "KRApplicationShell.h"
#include "KRButton.h"
#include "KRPrintIndicatorWindow.h"
#include "KRUtil.h"

#include <QDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

namespace {

// A window may still have events of its own under way when the next show replaces it.
void deleteIndicatorLater(KRPrintIndicatorWindow* window)
{
    if (window)
        window->deleteLater();
}

}  // namespace

KRPrintIndicatorWindowController::KRPrintIndicatorWindowController(QObject* parent)
    : QObject(parent)
    , mWindow(nullptr, deleteIndicatorLater)
{
}

KRPrintIndicatorWindowController::~KRPrintIndicatorWindowController() = default;

void KRPrintIndicatorWindowController::showIndicatorWindow()
{
    KRUtil::executeMainThread([this] {
        // The indicator drops its cancel action when it closes: each set has a window of its own.
        mWindow.reset(new KRPrintIndicatorWindow([this] {
            if (mCancellable.exchange(false))
                emit cancelRequested();
        }));
        mCompleted = false;
        mCancellable = true;
        QDialog* dialog = mWindow->window();
        dialog->installEventFilter(this);
        mWindow->cancelButton()->setEnabled(true);
        mWindow->cancelButton()->show();
        dialog->setWindowModality(Qt::NonModal);
        dialog->show();
        const QWidget* toolWindow = KRApplicationShell::sharedManager().mainWindow();
        if (toolWindow && toolWindow->isVisible() && !toolWindow->isMinimized() && !toolWindow->frameGeometry().isEmpty()) {
            mWindow->updateFrame();
        } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            // Over a hidden or minimised tool window it would stand where the user does not look.
            dialog->move(screen->availableGeometry().center() - dialog->rect().center());
        }
    });
}

void KRPrintIndicatorWindowController::closeIndicatorWindow()
{
    KRUtil::executeMainThread([this] {
        mCancellable = false;
        if (mWindow)
            mWindow->close();
    });
}

void KRPrintIndicatorWindowController::startProgressWithMaxValue(int maximum)
{
    mMaximum = maximum;
    mValue = 0;
    showValue();
}

void KRPrintIndicatorWindowController::incrementIndicatorWithValue(int steps)
{
    mValue += steps;
    showValue();
}

void KRPrintIndicatorWindowController::completeProgress()
{
    mCancellable = false;
    mValue = mMaximum.load();
    mCompleted = true;
    KRUtil::executeMainThread([this] {
        if (!mWindow)
            return;
        mWindow->indicatorFinish();
        // Nothing is left to do in the finished window: the button goes.
        if (KRButton* button = mWindow->cancelButton())
            button->hide();
    });
}

void KRPrintIndicatorWindowController::cancel()
{
    // The indicator's own button action: the cancel action, then the window closes.
    if (mWindow && mCancellable)
        mWindow->buttonAction();
}

bool KRPrintIndicatorWindowController::eventFilter(QObject* watched, QEvent* event)
{
    const bool isWindow = mWindow && mWindow->isWindowLoaded() && watched == mWindow->window();
    if (isWindow && event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        cancel();
        return true;
    }
    // Closing the window while the set runs is no way to hide it: the set is cancelled.
    if (isWindow && event->type() == QEvent::Close)
        cancel();
    return QObject::eventFilter(watched, event);
}

void KRPrintIndicatorWindowController::showValue()
{
    const int maximum = mMaximum;
    if (mWindow)
        mWindow->setIndicatorVaue(maximum > 0 ? std::min(100, mValue * 100 / maximum) : 0);
}
