#pragma once

#include "KRBaseWindowController.h"

#include <functional>
#include <memory>

class KRButton;
class QLabel;
class QProgressBar;
namespace Ui {
class KRPrintIndicatorWindow;
}

// The application-modal sheet shown while print data goes to the printer: a line of text, a bar
// from 0 to 100, a check mark that replaces the bar once sending is complete, and a button that
// cancels. It closes itself one second after completion. The value and completion setters may be
// called from any thread; the window itself is touched on the main thread only, and it repaints
// at once so that progress shows while a print keeps the main thread busy.
class KRPrintIndicatorWindow : public KRBaseWindowController
{
    Q_OBJECT
public:
    // cancelBlock runs when the user cancels (it may be empty).
    explicit KRPrintIndicatorWindow(std::function<void()> cancelBlock, QObject* parent = nullptr);
    ~KRPrintIndicatorWindow() override;

    // Shows a progress value from 0 to 100.
    void setIndicatorVaue(int value);
    // Shows completion and closes the sheet one second later.
    void indicatorFinish();
    // Closes the sheet without completion (the print stopped).
    void closeWithoutCompletion();
    // The button: unless it is selected, runs the cancel block; then disables itself and closes.
    void buttonAction();
    // Ends the modal run, drops the cancel block and closes the window. Main thread only.
    void close();
    // Centres the sheet over the main window.
    void updateFrame();

    // The controls, null until the window is loaded.
    QLabel* titleLabel() const;
    QLabel* checkmark() const;
    QProgressBar* indicator() const;
    KRButton* cancelButton() const;

protected:
    void setupWindow(QDialog* window) override;
    void windowDidLoad() override;

private:
    void repaintWindow();

    std::unique_ptr<Ui::KRPrintIndicatorWindow> mUi;
    std::function<void()> mCancelBlock;
};
