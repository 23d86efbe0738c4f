// The panel's bodies, its controls and the helpers of its refresh and actions.

#include "KRPrinterSettingView.h"

#include "KREditMode.h"
#include "KRButton.h"
#include "KRPrinterManager.h"
#include "KRPrinterPopupButton.h"
#include "KRPrinterSettingSession.h"
#include "KRUtil.h"
#include "analytics/KREditTracker.h"
#include "ui_KRPrinterSettingView.h"
#include "ui_KRPrinterSettingViewCard.h"
#include "ui_KRPrinterSettingViewDisc.h"

#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QVBoxLayout>

KRPrinterSettingView::KRPrinterSettingView(KRPrinterSettingSession& session, KRPrinterManager& printerManager, QWidget* parent)
    : QWidget(parent)
    , mSession(session)
    , mPrinterManager(printerManager)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

KRPrinterSettingView::~KRPrinterSettingView() = default;

// The body must be loaded first, since the two steps after it work on the controls that loadBody
// finds. Calling it again swaps the body.
void KRPrinterSettingView::setBody(int body)
{
    loadBody(body);
    initPrintSettings();
    initUIDirection();
}

// Replaces the content widget and looks up its controls by object name. The bodies need not hold
// the same controls: one that is missing leaves its pointer null, which is why the other methods
// test for null.
void KRPrinterSettingView::loadBody(int body)
{
    // Deletes the old controls too, so their pointers are stale until the lookups below set them
    // again.
    delete mContentView;
    auto* content = new QWidget(this);
    switch (body) {
    // The Ui object can be a temporary, because the widgets it makes belong to content.
    case BodyDisc: Ui::KRPrinterSettingViewDisc().setupUi(content); break;
    case BodyCard: Ui::KRPrinterSettingViewCard().setupUi(content); break;
    default: Ui::KRPrinterSettingView().setupUi(content); break;
    }
    mContentView = content;
    layout()->addWidget(content);

    const auto find
        = [content]<typename T>(T*& field, const char* name) { field = content->findChild<T*>(QLatin1String(name)); };
    find(mCloseButton, "closeButton");
    find(mPaperSourceLabel, "paperSourceLabel");
    find(mPaperSourcePopUp, "paperSourcePopUp");
    find(mPaperSizePopUp, "paperSizePopUp");
    find(mBorderlessPopUp, "borderlessPopUp");
    find(mPaperFeederPopUp, "paperFeederPopUp");
    find(mMediaTypePopUp, "mediaTypePopUp");
    find(mQualityPopUp, "qualityPopUp");
    find(mAutoDuplexPopUp, "autoDuplexPopUp");
    find(mPrintPagePopUp, "printPagePopUp");
    find(mShowDateButton, "showDateButton");
    find(mAutoDuplexView, "autoDuplexView");
    find(mPaperSourceView, "paperSourceView");
    find(mFeedSourceView, "feedSourceView");
    find(mPrintPageView, "printPageView");
    find(mShowDateView, "showDateView");

    // The interface file holds a place for the printer pop-up, which fills itself from the manager.
    mPrinterPopUp = nullptr;
    if (auto* place = content->findChild<QComboBox*>(QStringLiteral("printerPopUp"))) {
        mPrinterPopUp = new KRPrinterPopupButton(mPrinterManager, place->parentWidget());
        mPrinterPopUp->setObjectName(QStringLiteral("printerPopUp"));
        // A printer's name may be of any length: it never widens the column; one longer than the
        // pop-up shows whole in its tool tip.
        mPrinterPopUp->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        // Takes over the placeholder's policy, so the pop-up behaves in the layout as the
        // interface file laid down.
        mPrinterPopUp->setSizePolicy(place->sizePolicy());
        // replaceWidget hands back the old layout item, which the caller must delete. That does
        // not delete the placeholder widget, so it goes separately.
        delete place->parentWidget()->layout()->replaceWidget(place, mPrinterPopUp);
        delete place;
    }
    // Has to come last, as it connects whatever controls were found, including the new printer
    // pop-up.
    connectControls();
}

void KRPrinterSettingView::connectControls()
{
    const auto onChoice = [this](QComboBox* popup, void (KRPrinterSettingView::*action)()) {
        // activated is sent for a choice by the user and not when code changes the index, so
        // refilling a pop-up does not run its action.
        if (popup)
            connect(popup, &QComboBox::activated, this, action);
    };
    onChoice(mPrinterPopUp, &KRPrinterSettingView::printerDidSelect);
    onChoice(mPaperSourcePopUp, &KRPrinterSettingView::paperSourceDidSelect);
    onChoice(mPaperSizePopUp, &KRPrinterSettingView::paperSizeDidSelect);
    onChoice(mBorderlessPopUp, &KRPrinterSettingView::borderlessDidSelect);
    onChoice(mPaperFeederPopUp, &KRPrinterSettingView::paperFeederDidSelect);
    onChoice(mMediaTypePopUp, &KRPrinterSettingView::mediaTypeDidSelect);
    onChoice(mQualityPopUp, &KRPrinterSettingView::qualityDidSelect);
    onChoice(mAutoDuplexPopUp, &KRPrinterSettingView::autoDuplexDidSelect);
    onChoice(mPrintPagePopUp, &KRPrinterSettingView::printPageDidSelect);
    if (mShowDateButton)
        connect(mShowDateButton, &QPushButton::clicked, this, &KRPrinterSettingView::showDateDidChange);
    if (mCloseButton)
        connect(mCloseButton, &QPushButton::clicked, this, &KRPrinterSettingView::closeButtonDidClick);
}

void KRPrinterSettingView::initPrintSettings()
{
    initPrintPage();
    updateSettingView();
}

// The row is hidden for two-sided cards and disc labels; one-sided cards keep it.
void KRPrinterSettingView::initPrintPage()
{
    int height = kRowShown;
    if (editMode() == KREditMode::idCard && mSession.isCardDuplexMode())
        height = kRowHidden;
    else if (editMode() == KREditMode::discLabel)
        height = kRowHidden;
    setRowHeight(mPrintPageView, height);
}

void KRPrinterSettingView::initUIDirection()
{
    if (mCloseButton && KRUtil::isUIDirectionRtoL())
        mCloseButton->setIcon(QIcon(QStringLiteral(":/images/icon_prev_page.png")));
}

KREditMode KRPrinterSettingView::editMode() const
{
    return mSession.editMode();
}

bool KRPrinterSettingView::layoutDependPrinterMargin() const
{
    return editMode() != KREditMode::idCard;
}

// Without a list the pop-up is left empty. A single choice is shown but disabled. The selection is
// matched by display name, and one that is not listed leaves nothing chosen.
void KRPrinterSettingView::setPopupItemWithDataList(QComboBox* popup, const std::optional<QList<QorSettingData>>& dataList,
                                                    const std::optional<QorSettingData>& selectData)
{
    if (!popup)
        return;
    // Clearing and adding items would otherwise send index changes to listeners in the middle of
    // the refill.
    const QSignalBlocker quiet(popup);
    popup->clear();
    if (!dataList)
        return;
    for (const QorSettingData& choice : *dataList) {
        const int sameTitle = popup->findText(choice.displayName(), Qt::MatchExactly);
        // A later choice replaces an earlier one of the same name and moves to the end: A=1, B=2,
        // A=3 leaves B=2, A=3.
        if (sameTitle >= 0)
            popup->removeItem(sameTitle);
        popup->addItem(choice.displayName(), QVariant::fromValue<qlonglong>(choice.value()));
    }
    popup->setEnabled(popup->count() > 1);
    if (selectData)
        popup->setCurrentIndex(popup->findText(selectData->displayName(), Qt::MatchExactly));
}

// Reads back the number stored by setPopupItemWithDataList. It gives 0 when the pop-up is missing
// or nothing is chosen, which looks the same as a choice whose value is 0.
int64_t KRPrinterSettingView::chosenValue(const QComboBox* popup)
{
    return popup ? popup->currentData().toLongLong() : 0;
}

void KRPrinterSettingView::setRowHeight(QWidget* row, int height)
{
    if (!row)
        return;
    // A fixed height sets the minimum and maximum alike, which is what lets rowHeight read it
    // back.
    row->setFixedHeight(height);
    row->setVisible(height > 0);
}

// Uses the maximum and not the current height, so the answer is right even before the layout has
// run. A row the body lacks counts as hidden.
int KRPrinterSettingView::rowHeight(const QWidget* row)
{
    return row ? row->maximumHeight() : kRowHidden;
}

int KRPrinterSettingView::autoDuplexViewHeight() const
{
    return rowHeight(mAutoDuplexView);
}

int KRPrinterSettingView::paperSourceViewHeight() const
{
    return rowHeight(mPaperSourceView);
}

int KRPrinterSettingView::feedSourceViewHeight() const
{
    return rowHeight(mFeedSourceView);
}

int KRPrinterSettingView::printPageViewHeight() const
{
    return rowHeight(mPrintPageView);
}

int KRPrinterSettingView::showDateViewHeight() const
{
    return rowHeight(mShowDateView);
}

// Adds the bit to those already set, so 1 touched with 4 gives 5 and a repeated touch changes
// nothing. KRPrintLaunch reports the result with the print event.
void KRPrinterSettingView::touch(uint8_t bit)
{
    KREditTracker& tracker = KREditTracker::tracker();
    tracker.setPrintSettingOption(tracker.printSettingOption() | bit);
}
