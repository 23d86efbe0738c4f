// The panel's reactions to the user's choices.

#include "KRPrinterSettingView.h"

#include "KREditMode.h"
#include "KRAlertController.h"
#include "KRButton.h"
#include "KRLoadingWindowController.h"
#include "KRPrinterManager.h"
#include "KRPrinterPopupButton.h"
#include "KRPrinterSettingSession.h"
#include "KRPrinterSettingViewDelegate.h"
#include "KRTemplateInfo.h"

#include <QComboBox>
#include <QPointer>

namespace {
constexpr int64_t kDuplexPhotoMedia = 196;

// Each setting has its own bit in one byte, so several touched settings can be held together: 0x01
// | 0x08 means printer and media. All eight bits are in use, so a further setting needs a wider
// type here and in touch().
enum TouchedSetting : uint8_t {
    kTouchedPrinter = 0x01,
    kTouchedPaperSize = 0x02,
    kTouchedBorder = 0x04,
    kTouchedMedia = 0x08,
    kTouchedSource = 0x10,
    kTouchedQuality = 0x20,
    kTouchedDuplex = 0x40,
    kTouchedDate = 0x80,
};

// Turns an optional choice into a plain number. The default of -1 serves the comparisons with a
// pop-up's value; callers that hand the result to the printer manager pass 0 instead.
int64_t valueOf(const KRPrinterInfo::Choice& choice, int64_t none = -1)
{
    return choice ? choice->value() : none;
}
}  // namespace

void KRPrinterSettingView::closeButtonDidClick()
{
    if (mDelegate)
        mDelegate->printSettingDidClose();
}

void KRPrinterSettingView::printerDidSelect()
{
    // The snapshot has to be a clone, taken before anything is selected: the manager refreshes its
    // own record on each change, and both the margin carry-over and the revert need the old
    // values.
    const std::shared_ptr<KRPrinterInfo>& selected = mPrinterManager.selectedPrinterInfo();
    mPreviousPrinterInfo = selected ? selected->clone() : nullptr;
    const QString queueName = mPrinterPopUp ? mPrinterPopUp->currentData().toString() : QString();
    if (mPreviousPrinterInfo && mPreviousPrinterInfo->queueName() == queueName)
        return;
    const PrinterChange result = changeSelectPrinter(queueName);
    // A failed change first tries to go back to the snapshot. If that fails as well, for instance
    // because no printer was selected before, only the driver error appears; otherwise the alert
    // tells a refused template from an unknown printer.
    if (result != PrinterChange::changed) {
        if (!revertSelectedPrinter())
            KRAlertController::errorNoPrinterDriver();
        else if (result == PrinterChange::templateRefused)
            KRAlertController::alertSelectedPrinterChangeFailure();
        else
            KRAlertController::alertNoSelectPrinter();
    }
    touch(kTouchedPrinter);
    // The pop-up still shows the user's pick, so it is rebuilt from the manager, which after a
    // revert holds the earlier printer again.
    if (mPrinterPopUp)
        mPrinterPopUp->initItems(mPrinterManager);
    updateSettingView();
}

KRPrinterSettingView::PrinterChange KRPrinterSettingView::changeSelectPrinter(const QString& queueName)
{
    std::unique_ptr<KRLoadingWindowController> loading = KRLoadingWindowController::beginLoadingSheet();
    // Every return goes through this helper so that the loading sheet is ended on each path. The
    // alerts of printerDidSelect therefore come after the sheet has been ended.
    const auto finish = [&loading](PrinterChange result) {
        KRLoadingWindowController::endLoadingSheet(loading);
        return result;
    };
    if (!mPrinterManager.selectPrinterWithName(queueName, true))
        return finish(PrinterChange::noSuchPrinter);
    // Without a template the change counts as refused, although the manager has already switched
    // printers by then; the caller has to revert.
    if (!mTemplateInfo || !mPrinterManager.setPrinterSettingWithTemplate(*mTemplateInfo))
        return finish(PrinterChange::templateRefused);
    if (!mTemplateInfo->isDiscModeTemplate()) {
        const bool previousMargins = !mPreviousPrinterInfo || mPreviousPrinterInfo->isMarginExists();
        const auto& printer = mPrinterManager.selectedPrinterInfo();
        // Borderless survives only if the previous printer used it and the new one lets margins be
        // chosen. From borderless to a printer without that choice gives false || false || true,
        // so margins are on; with no previous printer they are on too.
        mPrinterManager.selectMargin(previousMargins || !printer || !printer->isMarginSelectable());
    }
    // For ID cards the medium decides between border and borderless, so the previous medium is
    // carried over in addition to the margin setting.
    if (mTemplateInfo->isIDCard() && mPreviousPrinterInfo)
        mPrinterManager.selectMediaType(valueOf(mPreviousPrinterInfo->selectedMediaType(), 0));
    if (mDelegate)
        mDelegate->printerDidChangeBySettingView(*this);
    return finish(PrinterChange::changed);
}

bool KRPrinterSettingView::revertSelectedPrinter()
{
    // Depends on the snapshot made by printerDidSelect; with none there is nothing to go back to
    // and the answer is false.
    if (!mPreviousPrinterInfo || !mPrinterManager.selectPrinterWithName(mPreviousPrinterInfo->queueName(), false))
        return false;
    if (!mTemplateInfo || !mPrinterManager.setPrinterSettingWithTemplate(*mTemplateInfo))
        return false;
    const KRPrinterInfo& previous = *mPreviousPrinterInfo;
    // Applying the template comes first and the user's earlier choices are laid over it, so that
    // the template does not have the last word on them. A choice missing from the snapshot is
    // passed as 0.
    mPrinterManager.selectPaperSourceWithValue(valueOf(previous.selectedPaperSource(), 0));
    if (!mTemplateInfo->isDiscModeTemplate())
        mPrinterManager.selectMargin(previous.isMarginExists());
    mPrinterManager.selectMediaType(valueOf(previous.selectedMediaType(), 0));
    mPrinterManager.selectFeedSource(valueOf(previous.selectedFeedSource(), 0));
    mPrinterManager.selectPrintQuality(valueOf(previous.selectedPrintQuality(), 0));
    return true;
}

void KRPrinterSettingView::paperSourceDidSelect()
{
    const auto& printer = mPrinterManager.selectedPrinterInfo();
    const int64_t chosen = chosenValue(mPaperSourcePopUp);
    if (!printer || chosen == valueOf(printer->selectedPaperSource()))
        return;
    // Cloned before the source changes, because the manager's record will then describe the new
    // source and the old source and margin could no longer be read from it.
    const std::shared_ptr<KRPrinterInfo> before = printer->clone();
    const int64_t earlierSize = valueOf(before->selectedPaperSize(), 0);
    mPrinterManager.selectPaperSourceWithValue(chosen);
    const auto& refreshed = mPrinterManager.selectedPrinterInfo();
    // The paper size takes priority over the source: if the new source cannot feed the current
    // size, the user is alerted and the old source and margin return. The size is selected again
    // on both paths.
    if (!refreshed || !refreshed->isCanSelectPaperSize(earlierSize)) {
        KRAlertController::alertPaperSourceChangeFailure();
        mPrinterManager.selectPaperSourceWithValue(valueOf(before->selectedPaperSource(), 0));
        mPrinterManager.selectMargin(before->isMarginExists());
    }
    mPrinterManager.selectPaperSize(earlierSize);
    updateSettingView();
    touch(kTouchedSource);
}

void KRPrinterSettingView::paperSizeDidSelect()
{
    const auto& printer = mPrinterManager.selectedPrinterInfo();
    const int64_t chosen = chosenValue(mPaperSizePopUp);
    if (!printer || chosen == valueOf(printer->selectedPaperSize()))
        return;
    if (KRAlertController::confDidChangePaperSizeAlert()) {
        // A true answer abandons the change: the pop-up returns to the recorded size by its title,
        // with its signals blocked so that this does not count as another choice.
        if (mPaperSizePopUp && printer->selectedPaperSize()) {
            const QSignalBlocker quiet(mPaperSizePopUp);
            mPaperSizePopUp->setCurrentIndex(mPaperSizePopUp->findText(printer->selectedPaperSize()->displayName()));
        }
        return;
    }
    // The delegate may finish after the panel is gone, so the callback holds a guarded pointer and
    // does nothing once the panel has been destroyed.
    const QPointer<KRPrinterSettingView> view(this);
    const bool handled = mDelegate && mDelegate->paperSizeDidChange(chosen, [view, chosen] {
        if (!view)
            return;
        view->mPrinterManager.appropriateChangesPaperSize(chosen);
        view->updateSettingView();
    });
    // Without a delegate that handles sizes the manager was never told of the choice, so the
    // refresh puts the recorded size back in the pop-up. When handled, the refresh waits for the
    // callback.
    if (!handled)
        updateSettingView();
    touch(kTouchedPaperSize);
}

void KRPrinterSettingView::borderlessDidSelect()
{
    // The values come from updateBorderChoice: 0 is borderless, 1 is border.
    const bool bordered = chosenValue(mBorderlessPopUp) != 0;
    if (editMode() != KREditMode::idCard) {
        mPrinterManager.selectMargin(bordered);
    } else {
        // An ID card's border follows from its medium, so the first medium of the wanted kind is
        // selected. With no such medium the selection stays as it was.
        const QList<QorSettingData> cards = mPrinterManager.cardMediaListIsBorder(bordered);
        if (!cards.isEmpty())
            mPrinterManager.selectMediaType(cards.first().value());
    }
    updateSettingView();
    if (mDelegate)
        mDelegate->drawOutlineDidChange(bordered);
    touch(kTouchedBorder);
}

bool KRPrinterSettingView::restoreMargins(bool withMargins)
{
    mPrinterManager.selectMargin(withMargins);
    updateSettingView();
    // The answer is read from the state after the change, not copied from withMargins, so the
    // caller can notice a choice that was not taken.
    if (!layoutDependPrinterMargin())
        return mPrinterManager.drawCardOutline();
    const auto& printer = mPrinterManager.selectedPrinterInfo();
    return printer && printer->isMarginExists();
}

void KRPrinterSettingView::paperFeederDidSelect()
{
    mPrinterManager.selectFeedSource(chosenValue(mPaperFeederPopUp));
    updateSettingView();
    touch(kTouchedSource);
}

void KRPrinterSettingView::mediaTypeDidSelect()
{
    const auto& printer = mPrinterManager.selectedPrinterInfo();
    const int64_t chosen = chosenValue(mMediaTypePopUp);
    if (!printer || chosen == valueOf(printer->selectedMediaType()))
        return;
    mPrinterManager.selectMediaType(chosen);
    updateSettingView();
    // On ID cards a new medium can switch between bordered and borderless, so the delegate gets
    // the outline state computed after the selection.
    if (editMode() == KREditMode::idCard && mDelegate)
        mDelegate->drawOutlineDidChange(mPrinterManager.drawCardOutline());
    displayMessageChangeMediaType();
    touch(kTouchedMedia);
}

void KRPrinterSettingView::displayMessageChangeMediaType()
{
    const auto& printer = mPrinterManager.selectedPrinterInfo();
    if (printer && printer->selectedMediaType() && printer->selectedMediaType()->value() == kDuplexPhotoMedia)
        KRAlertController::alertDuplexPhotoMediaSelected(printer->selectedMediaType()->displayName());
}

void KRPrinterSettingView::qualityDidSelect()
{
    mPrinterManager.selectPrintQuality(chosenValue(mQualityPopUp));
    updateSettingView();
    touch(kTouchedQuality);
}

void KRPrinterSettingView::autoDuplexDidSelect()
{
    mPrinterManager.selectAutoDuplex(chosenValue(mAutoDuplexPopUp));
    const auto& printer = mPrinterManager.selectedPrinterInfo();
    // Automatic duplex goes with printing all pages. The page choice is set before the refresh,
    // since updatePrintPage then offers all pages only.
    if (printer && printer->isAutoDuplexSelected())
        mPrinterManager.setPrintPage(KRPrintPage::allPages);
    updateSettingView();
    touch(kTouchedDuplex);
}

void KRPrinterSettingView::printPageDidSelect()
{
    // The cast relies on updatePrintPage having stored KRPrintPage values as the item data.
    mPrinterManager.setPrintPage(static_cast<KRPrintPage>(chosenValue(mPrintPagePopUp)));
}

void KRPrinterSettingView::showDateDidChange()
{
    const bool showsDate = mShowDateButton && mShowDateButton->isChecked();
    // The date counts as touched only when the delegate says it handles dates.
    if (mDelegate && mDelegate->showDateDidChange(showsDate))
        touch(kTouchedDate);
}
