/*
 * Runs a dialog as a sheet and hands its return code to a stored completion.
 */
#include "WNWindowController.h"

WNWindowController::WNWindowController(QWidget* parent)
    : QDialog(parent)
{
    connect(this, &QDialog::finished, this, [this](int returnCode) {
        hide();
        // The completion is taken out before it runs, so it is called once and may itself show the
        // next sheet without losing the completion stored for that one.
        if (auto completion = std::exchange(mSheetCompletion, nullptr))
            completion(returnCode);
    });
}

void WNWindowController::showSheetOnWindow(QWidget* parent, std::function<void(int returnCode)> completion)
{
    mSheetCompletion = std::move(completion);
    setParent(parent, windowFlags() | Qt::Sheet);
    open();
}

void WNWindowController::endSheet()
{
    endSheetWithReturnCode(1);
}

void WNWindowController::endSheetWithReturnCode(int returnCode)
{
    done(returnCode);
}
