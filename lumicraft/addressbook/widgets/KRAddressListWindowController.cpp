/*
 * Runs the address list sheet, where the user ticks addresses for printing, sets print logs, adds,
 * edits or deletes records and picks the address font. The book holds the data; the table model
 * shows a copy, so handlers change the book first, then reload the model and update the buttons
 * and counts. The selection found at loading is kept, both to restore it on closing and to work
 * out whether the pages need rebuilding. mIsUpdatedDatabase records that addresses changed here
 * and decides what happens when the sheet ends.
 */
#include "KRAddressListWindowController.h"

#include "KRAddressDataManager.h"
#include "KRAddressListTableModel.h"
#include "KRAddressManagementWindowController.h"
#include "KRAddressStoreAlerts.h"
#include "KRAlertController.h"
#include "KRCustom.h"
#include "KREditAddressWindowController.h"
#include "KRFontDataInfo.h"
#include "KRLocalization.h"
#include "KRPrintLogItemDelegate.h"

#include "ui_KRAddressListWindowController.h"

#include <QHeaderView>
#include <QSet>

#include <algorithm>

KRAddressListWindowController::KRAddressListWindowController(KRAddressDataManager& book, QObject* parent)
    : KRBaseWindowController(parent)
    , mBook(book)
{
}

KRAddressListWindowController::~KRAddressListWindowController() = default;

void KRAddressListWindowController::setupWindow(QDialog* window)
{
    mUi = std::make_unique<Ui::KRAddressListWindowController>();
    mUi->setupUi(window);
    // The controller is the model's parent and deletes it; a Qt view doesn't take ownership of its
    // model.
    mModel = new KRAddressListTableModel(mBook, this);
    // setModel gives the view a new selection model, so it has to come before the connection to
    // selectionChanged below. Setting another model later would leave that connection on the old
    // one.
    mUi->addressListTableView->setModel(mModel);
    mUi->addressListTableView->setItemDelegateForColumn(KRAddressListTableModel::columnOf(QStringLiteral("PrintLog")),
                                                        new KRPrintLogItemDelegate(mUi->addressListTableView));
    QTableView* table = mUi->addressListTableView;
    connect(mModel, &KRAddressListTableModel::selectToggled, this, &KRAddressListWindowController::toggleSelect);
    connect(mModel, &KRAddressListTableModel::printLogChosen, this, &KRAddressListWindowController::choosePrintLog);
    connect(table, &QAbstractItemView::clicked, this, &KRAddressListWindowController::tableViewSingleClick);
    connect(table, &QAbstractItemView::doubleClicked, this, &KRAddressListWindowController::tableViewDoubleClick);
    connect(table->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &KRAddressListWindowController::tableViewDidClickTableColumn);
    // Every change of the row highlight (mouse, arrow keys, code) updates the buttons.
    connect(table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &KRAddressListWindowController::updateControls);

    connect(mUi->printButton, &QPushButton::clicked, this, &KRAddressListWindowController::printButtonDidClick);
    connect(mUi->closeButton, &QPushButton::clicked, this, &KRAddressListWindowController::closeDidClick);
    connect(mUi->addButton, &QPushButton::clicked, this, &KRAddressListWindowController::addDidClick);
    connect(mUi->editButton, &QPushButton::clicked, this, &KRAddressListWindowController::editButtonDidClick);
    connect(mUi->deleteButton, &QPushButton::clicked, this, &KRAddressListWindowController::deleteDidClick);
    connect(mUi->addPrintListButton, &QPushButton::clicked, this, &KRAddressListWindowController::addPrintListButtonDidClick);
    connect(mUi->releasePrintListButton, &QPushButton::clicked, this,
            &KRAddressListWindowController::releasePrintListButtonDidClick);
    connect(mUi->managementButton, &QPushButton::clicked, this, &KRAddressListWindowController::addressListManagementDidClick);
}

void KRAddressListWindowController::windowDidLoad()
{
    const KRFontDataInfo font = mBook.registeredAddressFontDataInfo();
    mUi->fontPopup->selectWithFontName(font.fontName());
    // A record without a stored colour carries palette colour A1 already.
    mUi->fontColorButton->setSelectedColor(font.color().toQColor());
    setupColumns();
    mModel->reload();
    updateControls();
    // Snapshot of the selection at loading. restoreLoadedSelection puts it back and isPageRefresh
    // compares against it, so it must be taken before the user can tick anything.
    mPreviusSelectedList = mBook.selectedAddressList();
    mIsUpdatedDatabase = false;
    KRAddressStoreAlerts::alertStoreStateIfLimited(mBook);
}

void KRAddressListWindowController::setupColumns()
{
    QTableView* table = mUi->addressListTableView;
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Clicks and keys don't start an editor by themselves; tableViewSingleClick opens the print
    // log's one with an explicit edit() call.
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->horizontalHeader()->setSectionsClickable(true);
    // The "Number" column counts the rows; the view's own row header would repeat it.
    table->verticalHeader()->hide();
    // The row height follows the table's font, with 8 pixels added: a font 16 pixels high gives
    // rows of 24.
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 8);
    const QList<KRAddressListTableModel::Column>& columns = KRAddressListTableModel::columns();
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].width > 0)
            table->setColumnWidth(i, columns[i].width);
}

void KRAddressListWindowController::showAddressList(std::function<void(bool)> completion)
{
    beginCriticalSheet([this, completion = std::move(completion)](KRModalResponse response) {
        // Close, the close box and Escape leave the print selection as it was at loading, unless the
        // book changed here: then the list could only end as Print does, ticks kept, and a tick put on
        // a new address must not go with a Close.
        if (response != KRModalResponse::ok && !mIsUpdatedDatabase)
            restoreLoadedSelection();
        // Addresses added, edited or deleted here reach the pages however the sheet ends.
        if ((response == KRModalResponse::ok || mIsUpdatedDatabase) && completion)
            completion(isPageRefresh(mPreviusSelectedList, mBook.selectedAddressList()));
    });
}

void KRAddressListWindowController::showAddressShareWindow(std::function<void(bool)> completion)
{
    // A new controller replaces, and so destroys, the one from the previous call. The member keeps
    // it alive while its sheet is open, and the list window itself needn't be loaded.
    mManagementWindowController = std::make_unique<KRAddressManagementWindowController>(mBook);
    mManagementWindowController->showManagementWindow(std::move(completion));
}

bool KRAddressListWindowController::isPageRefresh(const QList<KRAddressDataInfo>& previousSelection,
                                                  const QList<KRAddressDataInfo>& currentSelection)
{
    // An empty selection asks for a rebuild even when the previous one was empty too.
    if (currentSelection.size() != previousSelection.size() || currentSelection.isEmpty())
        return true;
    // With equal sizes and distinct ids, one new id is enough to show a difference, so checking in
    // one direction suffices. From {A, B} to {B, A} gives false, because order doesn't count; from
    // {A, B} to {A, C} gives true, because C is new.
    QSet<QString> previousIds;
    for (const KRAddressDataInfo& record : previousSelection)
        previousIds.insert(record.addressId());
    return std::any_of(currentSelection.begin(), currentSelection.end(),
                       [&](const KRAddressDataInfo& record) { return !previousIds.contains(record.addressId()); });
}

void KRAddressListWindowController::updateControls()
{
    // The four buttons act on highlighted rows, which are separate from the ticked ones. The
    // counts come from the book and not from the model, so they are right even before a reload.
    const bool hasHighlight = !highlightedRows().isEmpty();
    for (QWidget* button : {static_cast<QWidget*>(mUi->editButton), static_cast<QWidget*>(mUi->deleteButton),
                            static_cast<QWidget*>(mUi->addPrintListButton), static_cast<QWidget*>(mUi->releasePrintListButton)})
        button->setEnabled(hasHighlight);
    mUi->registerCountLabel->setText(KRStringWithFormat(KRLocalizedString(QStringLiteral("address_register_count_string")),
                                                        {QString::number(mBook.registeredAddressList().size())}));
    mUi->printCountLabel->setText(
        KRStringWithFormat(KRLocalizedString(QStringLiteral("address_count_string")),
                           {QString::number(mBook.selectedAddressList().size()), QString::number(kMaxSelectedAddresses)}));
}

QList<qsizetype> KRAddressListWindowController::highlightedRows() const
{
    QList<qsizetype> rows;
    // Before the window is loaded there is no table, and the answer is an empty list.
    if (!mUi)
        return rows;
    for (const QModelIndex& index : mUi->addressListTableView->selectionModel()->selectedRows())
        rows.append(index.row());
    // Qt doesn't promise the selected rows in any order. Sorting makes first() the topmost row and
    // lets changePrintSelection work from top to bottom.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void KRAddressListWindowController::clearHighlight()
{
    mUi->addressListTableView->clearSelection();
}

void KRAddressListWindowController::toggleSelect(int row)
{
    const KRAddressDataInfo& record = mBook.registeredAddressList().at(row);
    // The limit applies to ticking alone: with 100 selected, another tick brings the alert, while
    // unticking still goes through.
    if (!record.isSelected() && mBook.selectedAddressList().size() >= kMaxSelectedAddresses)
        KRAlertController::alertSelectedAddresMax();
    else
        mBook.changeSelectWithData(record, !record.isSelected());
    // Needed after the alert as well as after a change, since the check box has to show the book's
    // state and not the click.
    mModel->reload();
    updateControls();
}

void KRAddressListWindowController::choosePrintLog(int row, KRPrintLog printLog)
{
    // The change is made on a copy and reaches the book through the edit call. If that fails, the
    // user is told, and the reload below shows the value the book holds.
    KRAddressDataInfo record = mBook.registeredAddressList().at(row);
    record.setPrintLog(printLog);
    if (!mBook.editAddressDataWithAddressInfo(record))
        KRAddressStoreAlerts::alertLastWriteFailure(mBook);
    mModel->reload();
    updateControls();
}

void KRAddressListWindowController::changePrintSelection(bool select)
{
    // A list of its own keeps the row numbers matched to the records while the loop changes
    // selection flags in the book.
    const QList<KRAddressDataInfo> records = mBook.registeredAddressList();
    for (qsizetype row : highlightedRows()) {
        const KRAddressDataInfo& record = records.at(row);
        // Rows already in the wanted state are passed over first, so they neither trigger the
        // limit alert nor get written again.
        if (record.isSelected() == select)
            continue;
        if (!select) {
            mBook.changeSelectWithData(record, false);
            continue;
        }
        // Addresses logged as printed or in mourning are not printed again.
        if (record.printLog() != KRPrintLog::notPrinted)
            continue;
        // The count is read afresh for each row, as earlier passes raise it. With 98 selected and
        // five unprinted rows highlighted, the first two are added, the third brings one alert and
        // the loop ends; the two stay selected.
        if (mBook.selectedAddressList().size() >= kMaxSelectedAddresses) {
            KRAlertController::alertSelectedAddresMax();
            break;
        }
        mBook.changeSelectWithData(record, true);
    }
    clearHighlight();
    mModel->reload();
    updateControls();
}

void KRAddressListWindowController::tableViewSingleClick(const QModelIndex& index)
{
    // The print log is a pop-up: one click opens it.
    if (index.isValid() && index.column() == KRAddressListTableModel::columnOf(QStringLiteral("PrintLog")))
        mUi->addressListTableView->edit(index);
    updateControls();
}

void KRAddressListWindowController::tableViewDoubleClick()
{
    // A double click can arrive with nothing highlighted, and openFormAtFirstHighlightedRow calls
    // first(), which needs a non-empty list.
    if (!highlightedRows().isEmpty())
        openFormAtFirstHighlightedRow();
    updateControls();
}

void KRAddressListWindowController::tableViewDidClickTableColumn()
{
    clearHighlight();
    updateControls();
}

void KRAddressListWindowController::editButtonDidClick()
{
    if (!highlightedRows().isEmpty())
        openFormAtFirstHighlightedRow();
}

void KRAddressListWindowController::openFormAtFirstHighlightedRow()
{
    // The form takes one address, so with several rows highlighted the topmost is opened.
    // Assigning the member destroys the previous form's controller, and the callback may capture
    // this because the new one is owned here.
    mEditAddressWindowController = std::make_unique<KREditAddressWindowController>(mBook);
    mEditAddressWindowController->showAddressDataListEditWindowWithselectIndex(
        highlightedRows().first(), [this](const KRAddressDataInfo&) { reflectingServerUpdate(); });
}

void KRAddressListWindowController::addDidClick()
{
    // Shares the member with the edit form, so at most one form controller exists at a time.
    mEditAddressWindowController = std::make_unique<KREditAddressWindowController>(mBook);
    mEditAddressWindowController->showNewRegistrationWindow([this](const KRAddressDataInfo&) {
        clearHighlight();
        reflectingServerUpdate();
    });
}

void KRAddressListWindowController::deleteDidClick()
{
    const QList<qsizetype> rows = highlightedRows();
    // A true answer from the confirmation means the user backed out.
    if (rows.isEmpty() || KRAlertController::confDeletaAddress())
        return;
    // All rows go to the book in one call. Deleting them one by one would shift the later row
    // numbers after each removal.
    if (!mBook.deleteAddresDataAtIndexes(rows)) {
        // Nothing was deleted: the list and the way out stay as they were.
        KRAddressStoreAlerts::alertLastWriteFailure(mBook);
        return;
    }
    clearHighlight();
    reflectingServerUpdate();
}

void KRAddressListWindowController::addressListManagementDidClick()
{
    // The management sheet answers false when the list stayed the same, for instance after an
    // export; the highlight is then kept.
    showAddressShareWindow([this](bool changed) {
        if (!changed)
            return;
        clearHighlight();
        reflectingServerUpdate();
    });
}

void KRAddressListWindowController::reflectingServerUpdate()
{
    // Set before anything else and cleared again by windowDidLoad. From here on, closing the sheet
    // keeps the current ticks and calls the completion.
    mIsUpdatedDatabase = true;
    mModel->reload();
    // A model reset empties the view's selection without sending selectionChanged, so the buttons
    // must be updated explicitly.
    updateControls();
}

void KRAddressListWindowController::printButtonDidClick()
{
    // The font is stored before the sheet ends, so that the completion, which may rebuild the
    // pages, finds the new choice in the book. A failed write is reported, but the sheet still
    // ends with OK.
    saveFontChoice();
    endModalSheet(KRModalResponse::ok);
}

void KRAddressListWindowController::saveFontChoice()
{
    KRFontDataInfo font;
    // The stored font name is passed along with the request, so the pop-up can take it into
    // account when it answers.
    font.setFontName(mUi->fontPopup->familyKeeping(mBook.registeredAddressFontDataInfo().fontName()));
    const QColor color = mUi->fontColorButton->selectedColor();
    font.setColor(KRCustom::colorWithRed255(color.red(), color.green(), color.blue(), color.alpha()));
    if (!mBook.registerAddressFontDataWithFontDataInfo(font))
        KRAddressStoreAlerts::alertLastWriteFailure(mBook);
}

void KRAddressListWindowController::closeDidClick()
{
    endModalSheet(KRModalResponse::cancel);
}

void KRAddressListWindowController::restoreLoadedSelection()
{
    // Clearing first removes ticks added since loading. If A and B were selected at loading and
    // now B and C are, everything is cleared and then A and B are set again. The caller skips this
    // once addresses were added, edited or deleted here, so the snapshot still fits the book.
    mBook.deselectAllAddressData();
    for (const KRAddressDataInfo& record : mPreviusSelectedList)
        mBook.changeSelectWithData(record, true);
}
