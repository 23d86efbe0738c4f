/*
 * Shows a sheet with a busy bar for the span of a long task. beginLoadingSheet() gives the caller
 * the owning pointer, and the caller passes it to endLoadingSheet(), which closes the sheet before
 * destroying it. setupWindow() creates the form object, so it has to run before windowDidLoad().
 */
#include "KRLoadingWindowController.h"

#include "ui_KRLoadingWindowController.h"

KRLoadingWindowController::KRLoadingWindowController(QObject* parent)
    : KRBaseWindowController(parent)
{
}

// Defined here because the unique_ptr needs the complete form type to delete it, and the header
// only declares that type.
KRLoadingWindowController::~KRLoadingWindowController() = default;

QProgressBar* KRLoadingWindowController::indicator() const
{
    return mUi ? mUi->indicator : nullptr;
}

void KRLoadingWindowController::setupWindow(QDialog* window)
{
    mUi = std::make_unique<Ui::KRLoadingWindowController>();
    mUi->setupUi(window);
}

void KRLoadingWindowController::windowDidLoad()
{
    // An empty range turns the bar into a running busy indicator.
    mUi->indicator->setRange(0, 0);
}

std::unique_ptr<KRLoadingWindowController> KRLoadingWindowController::beginLoadingSheet()
{
    auto sheet = std::make_unique<KRLoadingWindowController>();
    sheet->beginModalSheet([](KRModalResponse) {});
    return sheet;
}

void KRLoadingWindowController::endLoadingSheet(std::unique_ptr<KRLoadingWindowController>& sheet)
{
    if (!sheet)
        return;
    sheet->endModalSheet(KRModalResponse::ok);
    sheet.reset();
}
