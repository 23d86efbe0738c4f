#include "KRPrintIndicatorWindowController.h"

#include "KRButton.h"
#include "KRPrintIndicatorWindow.h"
#include "KRUtil.h"

#include <QDialog>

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
        dialog->setWindowModality(Qt::ApplicationModal);
        dialog->show();
        mWindow->updateFrame();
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
}

void KRPrintIndicatorWindowController::showValue()
{
    const int maximum = mMaximum;
    mWindow->setIndicatorVaue(maximum > 0 ? std::min(100, mValue * 100 / maximum) : 0);
}
