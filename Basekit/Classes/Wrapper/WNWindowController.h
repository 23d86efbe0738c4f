#pragma once

#include <QDialog>

#include <functional>

// A window shown as a sheet of a parent window: window-modal, and when it ends it is hidden and
// the completion gets the return code.
class WNWindowController : public QDialog
{
    Q_OBJECT

public:
    explicit WNWindowController(QWidget* parent = nullptr);

    // Shows this window as a sheet of the parent; completion is required.
    void showSheetOnWindow(QWidget* parent, std::function<void(int returnCode)> completion);
    // Ends the sheet with 1.
    void endSheet();
    void endSheetWithReturnCode(int returnCode);

private:
    std::function<void(int)> mSheetCompletion;
};
