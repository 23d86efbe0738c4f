#pragma once

#include "KRBaseWindowController.h"

#include <memory>

class QProgressBar;
namespace Ui {
class KRLoadingWindowController;
}

// The busy-indicator sheet shown over the main window during long work.
class KRLoadingWindowController : public KRBaseWindowController
{
    Q_OBJECT
public:
    explicit KRLoadingWindowController(QObject* parent = nullptr);
    ~KRLoadingWindowController() override;

    // The indicator; null until the window is loaded.
    QProgressBar* indicator() const;

    // A new loading sheet, shown over the main window with an empty end handler.
    static std::unique_ptr<KRLoadingWindowController> beginLoadingSheet();
    // Ends the sheet with return code 1 and drops it; nothing without one.
    static void endLoadingSheet(std::unique_ptr<KRLoadingWindowController>& sheet);

protected:
    void setupWindow(QDialog* window) override;
    void windowDidLoad() override;

private:
    std::unique_ptr<Ui::KRLoadingWindowController> mUi;
};
