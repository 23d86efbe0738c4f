// The panel's refresh: every control from the selected printer's record.

#include "KRPrinterSettingView.h"

#include "KRBorderType.h"
#include "KREditMode.h"
#include "KRButton.h"
#include "KRLocalization.h"
#include "KRPrinterManager.h"
#include "KRPrinterSettingSession.h"

#include <QComboBox>
#include <QLabel>

namespace {
// A bordered project offers only "border", a borderless one only "borderless" (when the printer can).

QorSettingData localisedChoice(const char* key, int64_t value)
{
    return QorSettingData(KRLocalizedString(QLatin1String(key)), value);
}

bool hasValue(const QList<QorSettingData>& list, int64_t value)
{
    return std::any_of(list.begin(), list.end(), [value](const QorSettingData& choice) { return choice.value() == value; });
}
}  // namespace

void KRPrinterSettingView::updateSettingView()
{
    // The pointer is copied to keep the record alive through the whole refresh. With no printer
    // selected an empty record stands in, so the steps below need no null checks.
    const std::shared_ptr<KRPrinterInfo> printer = mPrinterManager.selectedPrinterInfo();
    const KRPrinterInfo none;
    const KRPrinterInfo& record = printer ? *printer : none;
    updatePaperSource(record);
    // Disc labels skip paper size, border and duplex, so those controls are left untouched in that
    // mode.
    if (editMode() != KREditMode::discLabel) {
        updatePaperSize(record);
        updateBorderChoice(record);
        updateAutoDuplex(record);
    }
    updateFeeder(record);
    updateMediaType(record);
    setPopupItemWithDataList(mQualityPopUp, record.printQualities(), record.selectedPrintQuality());
    updatePrintPage(record);
    updateDate();
}

void KRPrinterSettingView::updatePaperSource(const KRPrinterInfo& printer)
{
    // In these two modes the source is shown as text and not offered as a choice; no selected
    // source clears the label.
    if (editMode() == KREditMode::discLabel || editMode() == KREditMode::idCard) {
        if (mPaperSourceLabel)
            mPaperSourceLabel->setText(printer.selectedPaperSource() ? printer.selectedPaperSource()->displayName()
                                                                     : QString());
        return;
    }
    // The sources on offer depend on the current margin setting, so a margin change must be
    // followed by a refresh. The row appears only when there are at least two sources to choose
    // between.
    const KRPrinterInfo::Choices& sources
        = printer.isMarginExists() ? mPrinterManager.marginSources() : mPrinterManager.noMarginSources();
    setPopupItemWithDataList(mPaperSourcePopUp, sources, printer.selectedPaperSource());
    setRowHeight(mPaperSourceView, sources && sources->size() >= 2 ? kRowShown : kRowHidden);
}

void KRPrinterSettingView::updatePaperSize(const KRPrinterInfo& printer)
{
    // The sizes of this refresh of the record, in the order of the session's short names.
    const QList<QorSettingData> sizes = printer.paperSizes().value_or(QList<QorSettingData>());
    QList<QorSettingData> offered;
    // A short name whose ID is not among the record's sizes is dropped. If nothing matches, the
    // list is empty rather than absent, so the pop-up is emptied.
    for (const QString& shortName : mSession.availablePapaerSizeIds()) {
        const int64_t paperSizeID = mPrinterManager.paperSizeIDWithSN(shortName);
        const auto entry = std::find_if(sizes.begin(), sizes.end(),
                                        [paperSizeID](const QorSettingData& size) { return size.value() == paperSizeID; });
        if (entry != sizes.end())
            offered << *entry;
    }
    setPopupItemWithDataList(mPaperSizePopUp, offered, printer.selectedPaperSize());
}

void KRPrinterSettingView::updateBorderChoice(const KRPrinterInfo& printer)
{
    const KRBorderType projectBorderType = mSession.projectBorderType();
    QList<QorSettingData> choices;
    // Borderless is added before border, and the selection below relies on that order. A
    // borderless project on a printer without selectable margins, outside ID cards, ends with no
    // choices and no selection.
    if (projectBorderType != KRBorderType::bordered) {
        if (editMode() == KREditMode::idCard || printer.isMarginSelectable())
            choices << localisedChoice("borderless", 0);
    }
    if (projectBorderType != KRBorderType::borderless)
        choices << localisedChoice("border", 1);

    std::optional<QorSettingData> selection;
    if (choices.size() < 2) {
        if (!choices.isEmpty())
            selection = choices.first();
    } else {
        bool bordered = printer.isMarginExists();
        // For ID cards the margin flag is not consulted: the card counts as bordered when its
        // medium is in the manager's list of bordered media. Such a medium gives choices[1], any
        // other choices[0].
        if (editMode() == KREditMode::idCard) {
            const int64_t media = printer.selectedMediaType() ? printer.selectedMediaType()->value() : -1;
            bordered = hasValue(mPrinterManager.cardMediaListIsBorder(true), media);
        }
        selection = choices[bordered ? 1 : 0];
    }
    setPopupItemWithDataList(mBorderlessPopUp, choices, selection);
}

void KRPrinterSettingView::updateAutoDuplex(const KRPrinterInfo& printer)
{
    if (mSession.canAutoDuplex() && printer.isAutoDuplexSupported()) {
        setRowHeight(mAutoDuplexView, kRowShown);
        setPopupItemWithDataList(mAutoDuplexPopUp, printer.autoDuplexes(), printer.selectedAutoDuplex());
    } else {
        // Only the row is hidden; the pop-up keeps its earlier items until duplex is available
        // again.
        setRowHeight(mAutoDuplexView, kRowHidden);
    }
}

void KRPrinterSettingView::updateFeeder(const KRPrinterInfo& printer)
{
    if (!mPaperFeederPopUp)
        return;
    setPopupItemWithDataList(mPaperFeederPopUp, printer.paperFeeders(), printer.selectedFeedSource());
    // Unlike the paper source, a single feeder is enough to show the row.
    const bool any = printer.paperFeeders() && !printer.paperFeeders()->isEmpty();
    setRowHeight(mFeedSourceView, any ? kRowShown : kRowHidden);
}

void KRPrinterSettingView::updateMediaType(const KRPrinterInfo& printer)
{
    // This is a copy, so replacing or filtering the list below leaves the printer's record
    // unchanged.
    KRPrinterInfo::Choices media = printer.mediaTypes();
    if (editMode() == KREditMode::idCard) {
        // ID cards list only the media that match the current outline state, so switching between
        // border and borderless changes what is offered here.
        media = mPrinterManager.cardMediaListIsBorder(mPrinterManager.drawCardOutline());
    } else if (editMode() == KREditMode::discLabel && media) {
        QList<QorSettingData> withoutCards;
        for (const QorSettingData& choice : std::as_const(*media)) {
            // A result of 0 means the medium is not a card medium; disc labels keep just those.
            if (mPrinterManager.cardMediaTypeWithMediaID(choice.value()) == 0)
                withoutCards << choice;
        }
        media = withoutCards;
    }
    setPopupItemWithDataList(mMediaTypePopUp, media, printer.selectedMediaType());
}

void KRPrinterSettingView::updatePrintPage(const KRPrinterInfo& printer)
{
    // The row's height doubles as the switch for this setting: while it is hidden, the items are
    // not rebuilt.
    if (printPageViewHeight() == kRowHidden)
        return;
    QList<QorSettingData> choices{localisedChoice("all_pages", static_cast<int64_t>(KRPrintPage::allPages))};
    if (!printer.isAutoDuplexSelected())
        choices << localisedChoice("current_page", static_cast<int64_t>(KRPrintPage::currentPage));
    const bool notAll = mPrinterManager.printPage() != KRPrintPage::allPages;
    // The size check guards choices[1]: with duplex on there is one item, so all pages is selected
    // even if the manager still holds the current page. This changes only the display;
    // autoDuplexDidSelect changes the manager's value.
    const QorSettingData selection = choices.size() == 2 && notAll ? choices[1] : choices[0];
    setPopupItemWithDataList(mPrintPagePopUp, choices, selection);
}

void KRPrinterSettingView::updateDate()
{
    if (mShowDateButton) {
        // Qt ignores setChecked on a button that is not checkable, so this has to come first.
        mShowDateButton->setCheckable(true);
        mShowDateButton->setChecked(mSession.isShowDate());
    }
    setRowHeight(mShowDateView, mSession.canShowDate() ? kRowShown : kRowHidden);
}
