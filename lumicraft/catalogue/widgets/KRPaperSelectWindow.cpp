/*
 * Fills a sheet from the navigation state's design and category, collects the user's choices in
 * members and the table selection, and writes them back when a select button confirms. setupWindow
 * builds and connects the widgets, then windowDidLoad fills them. Later changes pass through
 * updateControl, which sets the buttons and pictures from the current choices. decideSelection
 * runs before the sheet ends, so the completion finds the navigation state and project information
 * ready.
 */
#include "KRPaperSelectWindow.h"

#include "KRCategoryInfo.h"
#include "KREditDataManager.h"
#include "KREditInfo.h"
#include "KRLocalization.h"
#include "KRLocalizedTexts.h"
#include "KRNavigationServices.h"
#include "KRPrinterManager.h"
#include "ui_KRPaperSelectWindow.h"

#include <QHeaderView>

namespace {
constexpr double kLandscapeRotation = 270.0;
constexpr int kPrintSidesSpacing = 15;
}  // namespace

KRPaperSelectWindow::KRPaperSelectWindow(QObject* parent)
    : KRBaseWindowController(parent)
{
}

KRPaperSelectWindow::~KRPaperSelectWindow() = default;

void KRPaperSelectWindow::setupWindow(QDialog* window)
{
    mUi = std::make_unique<Ui::KRPaperSelectWindow>();
    mUi->setupUi(window);
    KRLocalizedTexts::localize(window);
    QTableWidget* table = mUi->paperSizeTableView;
    // The first column holds only the check icon, so its width is fixed and does not follow the
    // sheet.
    table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
    table->setColumnWidth(0, 24);
    // The check icon is part of the row items, so a new selection needs the rows rebuilt.
    // reloadTable blocks the table's signals, without which its own reselection would lead back
    // here.
    connect(table, &QTableWidget::itemSelectionChanged, this, [this] {
        reloadTable();
        updateControl();
    });
    connect(mUi->firstSelectButton, &QPushButton::clicked, this, &KRPaperSelectWindow::firstSelectButtonDidClick);
    connect(mUi->secondSelectButton, &QPushButton::clicked, this, &KRPaperSelectWindow::secondSelectButtonDidClick);
    connect(mUi->cancelButton, &QPushButton::clicked, this, &KRPaperSelectWindow::canelDidClick);
    // The radio buttons are connected by clicked, which setChecked does not emit, so updateControl
    // can set them without calling these handlers again.
    connect(mUi->portraitButton, &QRadioButton::clicked, this, [this] { orientationDidSelect(int(KROrientation::portrait)); });
    connect(mUi->landscapeButton, &QRadioButton::clicked, this,
            [this] { orientationDidSelect(int(KROrientation::landscape)); });
    connect(mUi->oneSideButton, &QRadioButton::clicked, this,
            [this] { cardSideDidSelect(int(KRCardEditInfo::EditMode::oneSide)); });
    connect(mUi->twoSideButton, &QRadioButton::clicked, this,
            [this] { cardSideDidSelect(int(KRCardEditInfo::EditMode::twoSides)); });
    // These defaults must stand before windowDidLoad runs, because the first thumbnail and the
    // radio buttons are taken from them.
    mSelectResponse = ResponseCancel;
    mSelectedOrientation = KROrientation::portrait;
    mSelectedCardSide = KRCardEditInfo::EditMode::oneSide;
}

void KRPaperSelectWindow::windowDidLoad()
{
    // The order matters: the size list supplies the table's rows, a row can be selected only once
    // it exists, and updateControl comes last so that the buttons are right even when no row was
    // selected.
    initViewItem();
    initPaperSizeList();
    reloadTable();
    initPaperSizeSelect();
    initThumbnailView();
    updateControl();
}

void KRPaperSelectWindow::showPaperSelectWindow(const std::function<void(qint64)>& completion)
{
    // Any response but ok is answered as cancel, whatever the member holds. The callback uses this
    // object directly, so the owner must keep it alive until the sheet has ended.
    beginModalSheet([this, completion](KRModalResponse response) {
        if (completion)
            completion(response == KRModalResponse::ok ? mSelectResponse : qint64(ResponseCancel));
    });
}

void KRPaperSelectWindow::firstSelectButtonDidClick()
{
    // The answer and the navigation state are both set before the sheet ends, because the
    // completion reads the first and its receiver may read the second.
    mSelectResponse = ResponseFirstButton;
    decideSelection();
    endModalSheet(KRModalResponse::ok);
}

void KRPaperSelectWindow::secondSelectButtonDidClick()
{
    mSelectResponse = ResponseSecondButton;
    decideSelection();
    endModalSheet(KRModalResponse::ok);
}

void KRPaperSelectWindow::canelDidClick()
{
    endModalSheet(KRModalResponse::cancel);
}

void KRPaperSelectWindow::orientationDidSelect(int tag)
{
    // The cast accepts any integer, so the comparison below is what rejects a tag that names no
    // orientation.
    const auto orientation = KROrientation(tag);
    if (orientation != KROrientation::portrait && orientation != KROrientation::landscape)
        return;
    mSelectedOrientation = orientation;
    updateControl();
}

void KRPaperSelectWindow::cardSideDidSelect(int tag)
{
    const auto side = KRCardEditInfo::EditMode(tag);
    if (side != KRCardEditInfo::EditMode::oneSide && side != KRCardEditInfo::EditMode::twoSides)
        return;
    mSelectedCardSide = side;
    updateControl();
}

// Gives -1 before the widgets exist as well as when nothing is selected, so callers need only one
// test.
int KRPaperSelectWindow::selectedRow() const
{
    if (!mUi)
        return -1;
    const QList<QTableWidgetSelectionRange> ranges = mUi->paperSizeTableView->selectedRanges();
    return ranges.isEmpty() ? -1 : ranges.first().topRow();
}

void KRPaperSelectWindow::selectRow(int row)
{
    // The result is not used; the call is there so that the window, and with it mUi, exists before
    // the next line needs it.
    window();
    // Clearing first means that a row outside the list, such as -1, removes the selection instead
    // of leaving the old one.
    mUi->paperSizeTableView->clearSelection();
    if (row >= 0 && row < mPaperSizeList.size())
        mUi->paperSizeTableView->selectRow(row);
}

void KRPaperSelectWindow::initViewItem()
{
    auto& navigation = KRNavigationServices::shared();
    mUi->orientationView->setVisible(navigation.isSelectableOrientationCategory());
    const bool isCard = navigation.isSelectIDCardCategory();
    mUi->printSidedSelectView->setVisible(isCard);
    if (isCard) {
        QDialog* sheet = window();
        // The sheet grows by the width of the extra panel, so the other parts keep their room: 400
        // wide with a panel hint of 180 becomes 400 + 180 + 15 = 595.
        sheet->resize(sheet->width() + mUi->printSidedSelectView->sizeHint().width() + kPrintSidesSpacing, sheet->height());
    }
    initSlectButton();
}

void KRPaperSelectWindow::initSlectButton()
{
    if (KRNavigationServices::shared().isSelectIDCardCategory()) {
        mUi->secondSelectButton->setVisible(true);
        mUi->firstSelectButton->setText(KRLocalizedString(QStringLiteral("papersetting_card_photoselect")));
        mUi->secondSelectButton->setText(KRLocalizedString(QStringLiteral("papersetting_card_newcreate")));
        return;
    }
    mUi->secondSelectButton->setVisible(false);
    // Hiding the button does not remove the spacers beside it, so they are shrunk to nothing. A
    // layout does not notice changeSize by itself, hence the invalidate call.
    mUi->secondSelectLaftSpace->changeSize(0, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
    mUi->secondSelectRightSpace->changeSize(0, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
    mUi->buttonLayout->invalidate();
}

// Without a selected design the list stays empty, no row can be selected and both select buttons
// stay disabled.
void KRPaperSelectWindow::initPaperSizeList()
{
    mPaperSizeList.clear();
    const auto& design = KRNavigationServices::shared().selectedContentsInfo();
    if (!design)
        return;
    const KRPrinterManager& printer = KRPrinterManager::sharedManager();
    for (const QString& code : design->paperSizeIds().value_or(QStringList())) {
        QString text;
        // These two codes get their text from the localised strings and never consult the
        // printer's paper list.
        if (code == QLatin1String("DL")) {
            text = KRLocalizedString(QStringLiteral("media_category_disc_label"));
        } else if (code == QLatin1String("IC")) {
            text = KRLocalizedString(QStringLiteral("media_category_card"));
        } else {
            // Other codes are turned into the printer's numeric ID, and the first paper with that
            // value supplies the text. If none matches, or there is no paper list, the text stays
            // empty and the code is left out below.
            const int64_t paperSizeID = printer.paperSizeIDWithSN(code);
            for (const QorSettingData& paper : printer.allPaperSizeList().value_or(QList<QorSettingData>())) {
                if (paper.value() == paperSizeID) {
                    text = paper.displayName();
                    break;
                }
            }
        }
        if (!text.isEmpty() && !code.isEmpty())
            mPaperSizeList.append({text, code});
    }
}

void KRPaperSelectWindow::reloadTable()
{
    QTableWidget* table = mUi->paperSizeTableView;
    // Blocking the signals keeps the rebuild and the selectRow at the end from starting another
    // reload through itemSelectionChanged.
    const QSignalBlocker blocker(table);
    // The selection is read before the rows change, both to place the check icon and to restore it
    // at the end.
    const int selected = selectedRow();
    table->setRowCount(int(mPaperSizeList.size()));
    const QIcon check(QPixmap(QStringLiteral(":/images/icon_check_white.png")));
    for (int row = 0; row < mPaperSizeList.size(); ++row) {
        auto* mark = new QTableWidgetItem;
        if (row == selected)
            mark->setIcon(check);
        // The table takes ownership of each new item and deletes the one it replaces, so repeated
        // reloads do not pile up items.
        table->setItem(row, 0, mark);
        table->setItem(row, 1, new QTableWidgetItem(mPaperSizeList.at(row).sizeName));
    }
    if (selected >= 0)
        table->selectRow(selected);
}

// A single size is selected without asking. Otherwise the size already in the navigation state is
// looked up: a match with the third entry selects row 2, and no match leaves the choice to the
// user.
void KRPaperSelectWindow::initPaperSizeSelect()
{
    if (mPaperSizeList.size() == 1) {
        selectRow(0);
        return;
    }
    const std::optional<QString> selected = KRNavigationServices::shared().selectedPaperSizeID();
    if (!selected)
        return;
    for (int row = 0; row < mPaperSizeList.size(); ++row) {
        if (mPaperSizeList.at(row).sizeSN == *selected) {
            selectRow(row);
            return;
        }
    }
}

// Photo books have a separate picture for each orientation, so the result depends on the current
// choice. Other categories use the design's own thumbnail; without a design the image is null.
QImage KRPaperSelectWindow::displayThumbnail() const
{
    auto& navigation = KRNavigationServices::shared();
    if (navigation.isSelectPhotoBookCategory()) {
        return QImage(mSelectedOrientation == KROrientation::landscape
                          ? QStringLiteral(":/images/img_thumbnail_photobook_h.png")
                          : QStringLiteral(":/images/img_thumbnail_photobook_v.png"));
    }
    const auto& design = navigation.selectedContentsInfo();
    return design ? QImage(design->thumbnailPath()) : QImage();
}

void KRPaperSelectWindow::initThumbnailView()
{
    const QImage picture = displayThumbnail();
    // Returning here also skips the visibility changes, so without a picture the views stay as the
    // interface file set them.
    if (picture.isNull())
        return;
    const bool isCard = KRNavigationServices::shared().isSelectIDCardCategory();
    mUi->thumbnailView->setVisible(!isCard);
    mUi->cardThumbnailView->setVisible(isCard);
    if (isCard) {
        mUi->card1ThumbnailView->setImage(picture);
        mUi->card2ThumbnailView->setImage(picture);
    } else {
        mUi->thumbnailView->setImage(picture);
    }
}

void KRPaperSelectWindow::updateControl()
{
    // Both select buttons need a selected row, which is what lets decideSelection find a paper
    // size when one of them is clicked.
    const bool rowSelected = selectedRow() >= 0;
    mUi->firstSelectButton->setEnabled(rowSelected);
    mUi->secondSelectButton->setEnabled(rowSelected);
    const bool landscape = mSelectedOrientation == KROrientation::landscape;
    mUi->portraitButton->setChecked(mSelectedOrientation == KROrientation::portrait);
    mUi->landscapeButton->setChecked(landscape);
    mUi->oneSideButton->setChecked(mSelectedCardSide == KRCardEditInfo::EditMode::oneSide);
    mUi->twoSideButton->setChecked(mSelectedCardSide == KRCardEditInfo::EditMode::twoSides);
    // A photo book changes its picture with the orientation, while other designs keep the picture
    // and turn the view. Doing both would turn a picture that is already drawn for landscape.
    if (KRNavigationServices::shared().isSelectPhotoBookCategory()) {
        const QImage picture = displayThumbnail();
        if (!picture.isNull())
            mUi->thumbnailView->setImage(picture);
    } else {
        const double rotation = landscape ? kLandscapeRotation : 0.0;
        for (KRRotatedImageView* view : {mUi->thumbnailView, mUi->card1ThumbnailView, mUi->card2ThumbnailView})
            view->setFrameCenterRotation(rotation);
    }
    // The back sides come in an upright and a sideways version for each card. Two-sided landscape
    // shows the two _H views and hides the two _V views; one-sided printing hides all four.
    const bool twoSides = mSelectedCardSide == KRCardEditInfo::EditMode::twoSides;
    for (QWidget* back : {mUi->card1TwosideThumbnail_V, mUi->card2TwosideThumbnail_V})
        back->setVisible(twoSides && mSelectedOrientation == KROrientation::portrait);
    for (QWidget* back : {mUi->card1TwosideThumbnail_H, mUi->card2TwosideThumbnail_H})
        back->setVisible(twoSides && landscape);
}

void KRPaperSelectWindow::decideSelection()
{
    auto& navigation = KRNavigationServices::shared();
    navigation.setSelectedOrientation(mSelectedOrientation);
    const int row = selectedRow();
    // The list index equals the table row because reloadTable fills the rows in list order;
    // sorting the table alone would store the wrong size.
    if (row >= 0)
        navigation.setSelectedPaperSizeID(mPaperSizeList.at(row).sizeSN);
    const auto& projectInfo = KREditDataManager::sharedManager().projectInfo();
    // Without project information the choices are still in the navigation state, but no edit
    // record is made.
    if (!projectInfo)
        return;
    // The format information is cleared and the edit record replaced, not changed in place, so
    // settings from an earlier choice do not carry over. Only ID cards receive the card part with
    // the chosen sides.
    projectInfo->setFormatInfo(nullptr);
    auto editInfo = std::make_shared<KREditInfo>();
    if (navigation.isSelectIDCardCategory()) {
        auto cardEditInfo = std::make_shared<KRCardEditInfo>();
        cardEditInfo->setEditMode(mSelectedCardSide);
        editInfo->setCardEditInfo(cardEditInfo);
    }
    projectInfo->setEditInfo(editInfo);
}
