/*
 * Keeps one setting set in step with the settings manager that stores it, the printer manager that
 * knows what a printer accepts, and the rows on screen. Two copies are held: mSet is what gets
 * saved, mShown supplies the printer rows. A row's signal reaches settingDidChange(), which brings
 * the printer manager to the set's state, applies the change there, clones the outcome back,
 * refills the rows and saves. reloadSetting() goes from the store to the rows and saves nothing.
 * The tabs share one printer manager, so its selected printer may hold another set's values
 * whenever a method here starts.
 */
#include "KRToolSettingViewController.h"

#include "KRAlertController.h"
#include "KRLocalization.h"
#include "KRToolAlerts.h"
#include "KRToolPrinterManager.h"
#include "KRToolSettingCheckBoxItemViewController.h"
#include "KRToolSettingManager.h"
#include "KRToolSettingPopupItemViewController.h"

#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace {

using Item = KRToolSettingItemViewController::Item;

// Makes a missing choice comparable: nullopt equals nullopt and differs from every number, so no
// null test is needed before comparing two choices.
std::optional<int64_t> valueOf(const KRPrinterInfo::Choice& choice)
{
    return choice ? std::optional<int64_t>(choice->value()) : std::nullopt;
}

// Whether the list offers the choice's value.
bool offers(const KRPrinterInfo::Choices& list, const KRPrinterInfo::Choice& choice)
{
    return choice && KRPrinterInfo::hasChoiceWithValue(list, choice->value());
}

// Selects in the manager each value of the previous record that its selected printer offers, in
// the order a set is applied (each step may change the lists the next one picks from): paper
// source, margins (where they can be chosen), paper size, feed source, media type, quality and
// orientation.
void keepOfferedSettings(const KRPrinterInfo& previous, KRPrinterManager& printers)
{
    // Asked anew at each step, so every test reads the lists as the step before left them.
    const auto selected = [&printers] { return printers.selectedPrinterInfo(); };
    if (!selected())
        return;
    if (offers(selected()->paperSources(), previous.selectedPaperSource()))
        printers.selectPaperSourceWithValue(previous.selectedPaperSource()->value());
    if (selected()->isMarginSelectable())
        printers.selectMargin(previous.isMarginExists());
    if (offers(selected()->paperSizes(), previous.selectedPaperSize()))
        printers.selectPaperSize(previous.selectedPaperSize()->value());
    if (offers(selected()->paperFeeders(), previous.selectedFeedSource()))
        printers.selectFeedSource(previous.selectedFeedSource()->value());
    if (offers(selected()->mediaTypes(), previous.selectedMediaType()))
        printers.selectMediaType(previous.selectedMediaType()->value());
    if (offers(selected()->printQualities(), previous.selectedPrintQuality()))
        printers.selectPrintQuality(previous.selectedPrintQuality()->value());
    // Orientation has no list to check against, so it is carried over untested.
    printers.selectOrientation(previous.selectedOrientaion());
}

}  // namespace

KRToolSettingViewController::KRToolSettingViewController(Group group, KRToolSettingManager& settings,
                                                         KRToolPrinterManager& printers, QWidget* parent)
    : QWidget(parent)
    , mGroup(group)
    , mSettings(settings)
    , mPrinters(printers)
{
    // The tab is the parent of every row and deletes them with itself; mRows holds plain pointers
    // and owns nothing.
    const auto popup = [this](int item, const char* title, const char* icon) {
        return new KRToolSettingPopupItemViewController(item, QLatin1String(title), QLatin1String(icon), this);
    };
    const auto checkBox = [this](int item, const char* title, const char* toolTip, const char* icon) {
        return new KRToolSettingCheckBoxItemViewController(item, QLatin1String(title), QLatin1String(toolTip),
                                                           QLatin1String(icon), this);
    };
    if (group == Group::Clip)
        mRows << checkBox(Item::ClipEdit, "SettingTitle_ClipEdit", "SettingTitleToolTip_ClipEdit", "icon_lumicraft");
    // The order of these additions is the order on screen. The pop-up rows are added for every
    // group, and updateControls() relies on that when it uses them without a null test. The two
    // check boxes depend on the group, so their lookups must be tested.
    mRows << popup(Item::Printer, "settings_printer", "icon_printer")
          << popup(Item::PaperSource, "paper_source", "icon_papersource");
    if (group != Group::Document)
        mRows << checkBox(Item::NoMargin, "borderless", "", "icon_layout");
    mRows << popup(Item::PaperSize, "size_of_paper", "icon_papersize") << popup(Item::FeedSource, "paper_feeder", "icon_feedsource")
          << popup(Item::PaperType, "paper_type", "icon_papertype") << popup(Item::Quality, "quality", "icon_quality");

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(2);
    for (KRToolSettingItemViewController* row : mRows) {
        layout->addWidget(row);
        connect(row, &KRToolSettingItemViewController::settingDidChange, this, &KRToolSettingViewController::settingDidChange);
    }
    mPaperNotice = new QLabel(this);
    mPaperNotice->setObjectName(QLatin1String(kPaperNoticeName));
    mPaperNotice->setWordWrap(true);
    mPaperNotice->hide();
    layout->addWidget(mPaperNotice);
    layout->addStretch(1);
    // Has to come last: it fills the rows and sets the notice, which must exist by then.
    reloadSetting();
}

// Also gives null when the item exists but its row is a check box, because the cast checks the
// row's real type.
KRToolSettingPopupItemViewController* KRToolSettingViewController::popupRow(int item) const
{
    for (KRToolSettingItemViewController* row : mRows) {
        if (row->item() == item)
            return qobject_cast<KRToolSettingPopupItemViewController*>(row);
    }
    return nullptr;
}

KRToolSettingCheckBoxItemViewController* KRToolSettingViewController::checkBoxRow(int item) const
{
    for (KRToolSettingItemViewController* row : mRows) {
        if (row->item() == item)
            return qobject_cast<KRToolSettingCheckBoxItemViewController*>(row);
    }
    return nullptr;
}

void KRToolSettingViewController::reloadSetting()
{
    mSet = mSettings.settingInfo(mGroup);
    mShown = mSet;
    // Cleared first, since a set whose printer is missing skips the block below and would
    // otherwise keep the notice of an earlier load.
    mPaperInstead.reset();
    // Applied as a print applies it, so the rows show the queue's lists as they are now and what the
    // printer takes; the set itself keeps the user's choices.
    const std::shared_ptr<KRPrinterInfo> printer = mSet.printerInfo();
    const QList<std::shared_ptr<KRPrinterInfo>>& printers = mPrinters.selectablePrinterList();
    // Printers are matched by queue name, because the set's record and the listed one are
    // different objects. When there is no match, the printer manager is not asked to select
    // anything and mShown stays equal to the set.
    const bool present = printer && std::any_of(printers.cbegin(), printers.cend(), [&printer](const auto& listed) {
                             return listed->queueName() == printer->queueName();
                         });
    if (present && mPrinters.settingPrinterWithPrinterInfo(*printer)) {
        // A clone, so that later selections in the manager, by this tab or another, do not alter
        // what this tab shows.
        mShown.setPrinterInfo(mPrinters.selectedPrinterInfo()->clone(), mPrinters);
        mPaperInstead = mPrinters.paperInsteadOf(*printer);
        leaveOutThePaperNoLongerOffered();
    }
    showPaperNotice();
    updateControls();
}

// Works on mShown's record alone. mPaperInstead gets a value only after mShown was given its own
// clone, so trimming the list here leaves the set's saved record as it was.
void KRToolSettingViewController::leaveOutThePaperNoLongerOffered()
{
    // With withMargins set the paper itself is still accepted, only not borderless, so it remains
    // a choice.
    if (!mPaperInstead || mPaperInstead->withMargins || !mShown.printerInfo())
        return;
    // The printer's whole paper list, learnt before its description changed, may still name it.
    const int64_t gone = mSet.printerInfo()->selectedPaperSize()->value();
    QList<QorSettingData> offered = mShown.printerInfo()->paperSizes().value_or(QList<QorSettingData>());
    // With papers 1, 2 and 3 listed and 2 gone, the row is left with 1 and 3.
    offered.removeIf([gone](const QorSettingData& paper) { return paper.value() == gone; });
    mShown.printerInfo()->setPaperSizes(offered);
}

void KRToolSettingViewController::showPaperNotice()
{
    mPaperNotice->setVisible(mPaperInstead.has_value());
    if (!mPaperInstead)
        return;
    // The name comes from mSet, which still has the user's paper; mShown already holds the one
    // used in its place.
    const QString wanted = mSet.printerInfo()->selectedPaperSize()->displayName();
    mPaperNotice->setText(
        mPaperInstead->withMargins
            ? KRLocalizedString(QStringLiteral("tool_borderless_not_offered")).arg(wanted)
            : KRLocalizedString(QStringLiteral("tool_paper_no_longer_offered")).arg(wanted, mPaperInstead->paper));
}

void KRToolSettingViewController::updateControls()
{
    // An empty record stands in when the set has no printer, so the rows below can be filled
    // without testing for null.
    const std::shared_ptr<KRPrinterInfo> printer
        = mShown.printerInfo() ? mShown.printerInfo() : std::make_shared<KRPrinterInfo>();
    if (auto* row = popupRow(Item::Printer))
        row->updatePrinterList(mPrinters.selectablePrinterList(), mShown.printerInfo().get());
    if (auto* row = checkBoxRow(Item::ClipEdit))
        row->updateChackBoxWithState(mSet.isEditLumicraft());
    popupRow(Item::PaperSource)->updateItemListWithInfoList(printer->paperSources(), printer->selectedPaperSource());
    // The papers come from usablePaperSizes() and not straight from the record as the other lists
    // do, so this row may offer a different list than printer->paperSizes().
    popupRow(Item::PaperSize)->updateItemListWithInfoList(mShown.usablePaperSizes(mPrinters), printer->selectedPaperSize());
    popupRow(Item::PaperType)->updateItemListWithInfoList(printer->mediaTypes(), printer->selectedMediaType());
    popupRow(Item::FeedSource)->updateItemListWithInfoList(printer->paperFeeders(), printer->selectedFeedSource());
    popupRow(Item::Quality)->updateItemListWithInfoList(printer->printQualities(), printer->selectedPrintQuality());
    if (auto* row = checkBoxRow(Item::NoMargin)) {
        // The box says borderless while the record says margins, so the value is turned round:
        // isMarginExists() false shows as checked. settingDidChange() turns it back.
        row->updateChackBoxWithState(!printer->isMarginExists());
        row->setEnabled(printer->isMarginSelectable());
    }
    // A Clip set that hands clips over shows its check box alone.
    for (KRToolSettingItemViewController* row : mRows) {
        if (row->item() != Item::ClipEdit)
            row->setVisible(!mSet.isEditLumicraft());
    }
}

// Ends by saving, whichever item changed; the one way out before that is a printer entry that is
// no valid place in the list. The place is read before the printer is changed, because that renews
// the list it counts in.
void KRToolSettingViewController::settingDidChange(int item)
{
    if (item == Item::Printer) {
        const qsizetype index = popupRow(Item::Printer)->selectedValue();
        const QList<std::shared_ptr<KRPrinterInfo>>& printers = mPrinters.selectablePrinterList();
        // The entry of a missing printer is no choice.
        if (index < 0 || index >= printers.size()) {
            updateControls();
            return;
        }
        changePrinterWithQueueName(printers[index]->queueName());
        // Taken before mSet is replaced by the defaults, which would drop the values to be carried
        // over. The clip choice is saved for the same reason.
        const std::shared_ptr<KRPrinterInfo> previous = mSet.printerInfo();
        const bool isEditLumicraft = mSet.isEditLumicraft();
        // Has to stand between the printer change and keepOfferedSettings(). Making the defaults
        // after the earlier values were selected would overwrite them in the manager.
        mSet = mSettings.defaultSettingWithGroup(mGroup);
        mSet.setIsEditLumicraft(isEditLumicraft);
        // The manager holds the defaults now; the set's earlier values stay where the new printer
        // offers them, and the set takes the outcome below.
        if (previous)
            keepOfferedSettings(*previous, mPrinters);
    } else {
        // The whole record is cloned back further down, not just the changed value. The manager
        // must therefore hold all of this set's values before the change is applied, or the values
        // of another tab or of a print would end up in this set.
        changePrinterWithQueueName(mSet.printerInfo() ? mSet.printerInfo()->queueName() : std::nullopt);
        changeDifferentSettings();
        switch (item) {
        case Item::ClipEdit:
            // The clip choice lives in the set alone and never reaches the printer manager.
            mSet.setIsEditLumicraft(checkBoxRow(item)->isChecked());
            break;
        case Item::PaperSource:
            mPrinters.selectPaperSourceWithValue(popupRow(item)->selectedValue());
            break;
        case Item::NoMargin:
            mPrinters.selectMargin(!checkBoxRow(item)->isChecked());
            break;
        case Item::PaperSize:
            mPrinters.appropriateChangesPaperSize(popupRow(item)->selectedValue());
            break;
        case Item::FeedSource:
            mPrinters.selectFeedSource(popupRow(item)->selectedValue());
            break;
        case Item::PaperType:
            mPrinters.selectMediaType(popupRow(item)->selectedValue());
            break;
        case Item::Quality:
            mPrinters.selectPrintQuality(popupRow(item)->selectedValue());
            break;
        default:
            break;
        }
    }
    // The set keeps what the printer manager settled on, with the lists it recomputed; a paper the
    // printer does not take as the set has it stays the set's until the user chooses a paper.
    const std::shared_ptr<KRPrinterInfo>& selected = mPrinters.selectedPrinterInfo();
    const std::shared_ptr<KRPrinterInfo> previous = mSet.printerInfo();
    if (selected) {
        mSet.setPrinterInfo(selected->clone(), mPrinters);
        // mPaperInstead still describes the state before this change. Say the set has paper A and
        // the printer uses B instead: changing the quality clones a record with B, so A and its
        // margins are put back. After a change of printer, paper or margins the manager's outcome
        // stands, as the user has decided on the paper anew.
        if (mPaperInstead && previous && item != Item::Printer && item != Item::PaperSize && item != Item::NoMargin) {
            mSet.printerInfo()->setSelectedPaperSize(previous->selectedPaperSize());
            mSet.printerInfo()->setIsMarginExists(previous->isMarginExists());
        }
    }
    mShown = mSet;
    // A second clone, without the paper put back above, so the rows show B while the set keeps A.
    if (selected)
        mShown.setPrinterInfo(selected->clone(), mPrinters);
    // Worked out again from the updated set, so the notice goes away once the chosen paper is
    // taken as it is.
    mPaperInstead = selected && mSet.printerInfo() ? mPrinters.paperInsteadOf(*mSet.printerInfo()) : std::nullopt;
    leaveOutThePaperNoLongerOffered();
    showPaperNotice();
    updateControls();
    saveSetting();
}

// Callers cannot count on a selection afterwards: with no selectable printer this returns after
// the alert, which is why they test selectedPrinterInfo() for null before using it.
void KRToolSettingViewController::changePrinterWithQueueName(std::optional<QString> queueName)
{
    if (mPrinters.selectPrinterWithName(queueName, true))
        return;
    const QList<std::shared_ptr<KRPrinterInfo>>& printers = mPrinters.selectablePrinterList();
    if (printers.isEmpty()) {
        KRToolAlerts::noPrinter(mPrinters);
        return;
    }
    KRAlertController::alertNoSelectPrinter();
    mPrinters.selectPrinterWithName(printers.first()->queueName(), false);
}

void KRToolSettingViewController::changeDifferentSettings()
{
    // A reference to the manager's own pointer, so if a step replaces the selected record, the
    // following comparisons see the new one.
    const std::shared_ptr<KRPrinterInfo>& selected = mPrinters.selectedPrinterInfo();
    const std::shared_ptr<KRPrinterInfo>& wanted = mSet.printerInfo();
    if (!selected || !wanted)
        return;
    // In this order: each step may change the lists the next one picks from.
    const auto differs = [](const KRPrinterInfo::Choice& now, const KRPrinterInfo::Choice& set) {
        // A value missing in the set is never applied. With 3 now and 5 in the set the step runs;
        // with nothing now and 5 in the set it runs too; with nothing in the set it is skipped
        // whatever the printer has.
        return valueOf(set) && valueOf(now) != valueOf(set);
    };
    if (differs(selected->selectedPaperSource(), wanted->selectedPaperSource()))
        mPrinters.selectPaperSourceWithValue(wanted->selectedPaperSource()->value());
    if (selected->isMarginExists() != wanted->isMarginExists())
        mPrinters.selectMargin(wanted->isMarginExists());
    if (differs(selected->selectedPaperSize(), wanted->selectedPaperSize()))
        mPrinters.selectPaperSize(wanted->selectedPaperSize()->value());
    // Called whether or not anything differed, once margins and paper are set and before the feed
    // source and media type are compared, so those comparisons see its effect.
    mPrinters.selectRecordsPaperWithMarginsWhereNeeded(*wanted);
    if (differs(selected->selectedFeedSource(), wanted->selectedFeedSource()))
        mPrinters.selectFeedSource(wanted->selectedFeedSource()->value());
    if (differs(selected->selectedMediaType(), wanted->selectedMediaType()))
        mPrinters.selectMediaType(wanted->selectedMediaType()->value());
    if (differs(selected->selectedPrintQuality(), wanted->selectedPrintQuality()))
        mPrinters.selectPrintQuality(wanted->selectedPrintQuality()->value());
    if (selected->selectedOrientaion() != wanted->selectedOrientaion())
        mPrinters.selectOrientation(wanted->selectedOrientaion());
}

void KRToolSettingViewController::saveSetting()
{
    // saveSetting() takes no set and writes what the settings manager holds, so the changed set
    // must be handed over first.
    mSettings.setSettingInfo(mGroup, mSet);
    mSettings.saveSetting();
}
