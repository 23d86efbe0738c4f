#include "KRPrintIndicatorWindowController.h"

#include "KRApplicationShell.h"
#include "KRButton.h"
#include "KRPrintIndicatorWindow.h"
#include "KRUtil.h"

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>

KRPrintIndicatorWindowController::KRPrintIndicatorWindowController(QObject* parent)
    : QObject(parent)
    , mWindow(std::make_unique<KRPrintIndicatorWindow>(std::function<void()>()))
{
}

KRPrintIndicatorWindowController::~KRPrintIndicatorWindowController() = default;

void KRPrintIndicatorWindowController::showIndicatorWindow()
{
    KRUtil::executeMainThread([this] {
        QDialog* dialog = mWindow->window();
        mWindow->cancelButton()->setEnabled(false);
        mWindow->cancelButton()->show();
        dialog->setWindowModality(Qt::ApplicationModal);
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
    KRUtil::executeMainThread([this] { mWindow->close(); });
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
    mValue = mMaximum.load();
    mCompleted = true;
    mWindow->indicatorFinish();
    // Nothing is left to do in the finished window: the "sending" button goes.
    KRUtil::executeMainThread([this] {
        if (KRButton* button = mWindow->cancelButton())
            button->hide();
    });
}

void KRPrintIndicatorWindowController::showValue()
{
    const int maximum = mMaximum;
    mWindow->setIndicatorVaue(maximum > 0 ? std::min(100, mValue * 100 / maximum) : 0);
}
