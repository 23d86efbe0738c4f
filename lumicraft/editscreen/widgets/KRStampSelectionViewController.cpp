/*
 * Switches one panel between a list of catalogue stamps and a text box that becomes a QR-code
 * stamp. The choice follows the category carried by the tab: categoryList packs it into
 * objectInfo, and didChangeTab unpacks it and compares its id with the QR id. Both ways of adding
 * a stamp end in addStampWithObjectInfo, with the catalogue's own object or with one built around
 * the new image file. The text box is watched for changes while the QR tab is shown, and
 * mEditsText remembers whether the menus' text commands were switched on.
 */
#include "KRStampSelectionViewController.h"

#include "KRAlertController.h"
#include "KRApplicationShell.h"
#include "KRBaseCollectionViewController.h"
#include "KRCategoryInfo.h"
#include "KRContentsObjectInfo.h"
#include "analytics/KREditTracker.h"
#include "KRInspectorCatalogue.h"
#include "KRInspectorOperations.h"
#include "KRLocalization.h"
#include "KRQRCodeStamp.h"
#include "KRScaleSlider.h"
#include "KRUtil.h"

#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

const QString KRStampSelectionViewController::qrCodeCategoryId = QStringLiteral("QRCode");

namespace {
// The item-size slider, in percent.
constexpr qlonglong scaleSliderMin = 50;
constexpr qlonglong scaleSliderMax = 200;
constexpr qlonglong scaleSliderStep = 10;
}  // namespace

KRStampSelectionViewController::KRStampSelectionViewController(QWidget* parent)
    : KRObjectSelectionBaseViewController(parent)
{
}

KRStampSelectionViewController::~KRStampSelectionViewController()
{
    // The switch sits in the shared application shell and would stay on after this panel is gone;
    // a panel closed on a catalogue tab leaves it alone.
    if (mEditsText)
        setEditsText(false);
}

void KRStampSelectionViewController::setEditsText(bool editsText)
{
    mEditsText = editsText;
    KRApplicationShell::sharedManager().editStringEnabled(editsText);
}

void KRStampSelectionViewController::loadView()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);

    mStampSelectGroupView = new QWidget(this);
    auto* stampLayout = new QVBoxLayout(mStampSelectGroupView);
    stampLayout->setContentsMargins(0, 0, 0, 0);
    mStampSelectView = new QWidget(mStampSelectGroupView);
    mStampSelectView->setLayout(new QVBoxLayout);
    mStampSelectView->layout()->setContentsMargins(0, 0, 0, 0);
    stampLayout->addWidget(mStampSelectView, 1);
    mScaleSlider = new KRScaleSlider(mStampSelectGroupView);
    mScaleSlider->setMin(scaleSliderMin);
    mScaleSlider->setMax(scaleSliderMax);
    mScaleSlider->setChangeValue(scaleSliderStep);
    mScaleSlider->awakeFromNib();
    stampLayout->addWidget(mScaleSlider);
    layout->addWidget(mStampSelectGroupView, 1);

    mQrStampGroupView = new QWidget(this);
    auto* qrLayout = new QVBoxLayout(mQrStampGroupView);
    qrLayout->setContentsMargins(0, 0, 0, 0);
    mQrTextView = new QPlainTextEdit(mQrStampGroupView);
    mQrTextView->setPlaceholderText(KRLocalizedString(QStringLiteral("add_qr_placeholder")));
    mQrStampCreateButton = new QPushButton(KRLocalizedString(QStringLiteral("add_qr_create")), mQrStampGroupView);
    qrLayout->addWidget(mQrTextView, 1);
    qrLayout->addWidget(mQrStampCreateButton);
    layout->addWidget(mQrStampGroupView, 1);

    // The containers are built first because setItemListCollectionView needs the layout of
    // mStampSelectView, and showStampListView uses the text box and both groups.
    KRObjectSelectionBaseViewController::loadView();
    showStampListView();
    // The starting scale is set before the signal is connected, so it does not reach
    // changeListItemSizeWithScale through this connection.
    mScaleSlider->setScale(1.0);
    connect(mScaleSlider, &KRScaleSlider::changeScale, this, &KRStampSelectionViewController::changeListItemSizeWithScale);
    connect(mQrStampCreateButton, &QPushButton::clicked, this, &KRStampSelectionViewController::creatQRButtonDidClick);
}

void KRStampSelectionViewController::setItemListCollectionView(KRBaseCollectionViewController* itemList)
{
    mStampSelectView->layout()->addWidget(itemList);
}

QList<std::shared_ptr<KRBaseCollectionViewItemSet>> KRStampSelectionViewController::categoryList() const
{
    QList<std::shared_ptr<KRBaseCollectionViewItemSet>> tabs;
    for (const auto& category : KRInspectorCatalogue::shared().stampCategories()) {
        // Null categories are skipped, and one without a name still gets a tab, with an empty
        // title.
        if (!category)
            continue;
        auto tab = std::make_shared<KRBaseCollectionViewItemSet>();
        tab->title = category->name().value_or(QString());
        tab->objectInfo = QVariant::fromValue(category);
        tabs.append(tab);
    }
    auto qrTab = std::make_shared<KRBaseCollectionViewItemSet>();
    qrTab->title = KRLocalizedString(QStringLiteral("add_qr"));
    // This category holds just the id, which is all didChangeTab needs to tell the QR tab from the
    // others.
    qrTab->objectInfo = QVariant::fromValue(std::make_shared<KRCategoryInfo>(qrCodeCategoryId));
    tabs.append(qrTab);
    return tabs;
}

void KRStampSelectionViewController::showStampListView()
{
    setEditsText(false);
    // Disconnected before the clear, so emptying the box does not run textDidChange. The create
    // button is therefore left as it was until showQRStampView refreshes it.
    disconnect(mQrTextView, &QPlainTextEdit::textChanged, this, &KRStampSelectionViewController::textDidChange);
    mQrTextView->clear();
    mQrStampGroupView->hide();
    mStampSelectGroupView->show();
}

void KRStampSelectionViewController::showQRStampView()
{
    itemList()->updateContent({});
    setEditsText(true);
    // The unique connection keeps one handler when the QR tab is chosen twice in a row; with two,
    // every edit would be handled twice.
    connect(mQrTextView, &QPlainTextEdit::textChanged, this, &KRStampSelectionViewController::textDidChange,
            Qt::UniqueConnection);
    updateQRGroupControl();
    mStampSelectGroupView->hide();
    mQrStampGroupView->show();
}

void KRStampSelectionViewController::didChangeTab(const std::shared_ptr<KRBaseCollectionViewItemSet>& tab)
{
    const auto category = tab ? tab->objectInfo.value<std::shared_ptr<KRCategoryInfo>>() : nullptr;
    if (!category)
        return;
    if (category->categoryId() == qrCodeCategoryId) {
        showQRStampView();
        return;
    }
    showStampListView();
    // The list is filled on a later turn of the main loop, after this call has returned. The
    // lambda holds its own shared pointer to the category, so the objects stay valid until then.
    KRUtil::executeOnNextMainTurn(this, [this, category] {
        updateItemSelectViewWithObjects(category->objects());
        itemList()->scrollToTop();
        itemList()->deselectAll();
    });
}

void KRStampSelectionViewController::didChangeItemSelect(const std::shared_ptr<KRBaseCollectionViewItemSet>& item)
{
    // The variant yields a null pointer when it holds another type, so such an item is ignored
    // just as a null one is.
    const auto object = item ? item->objectInfo.value<std::shared_ptr<KRContentsObjectInfo>>() : nullptr;
    if (object)
        KRInspectorOperations::shared().addStampWithObjectInfo(object);
}

void KRStampSelectionViewController::textDidChange()
{
    const QString text = mQrTextView->toPlainText();
    // The size counts UTF-16 units, and a text exactly at the limit passes: with a limit of 300,
    // 300 units are kept and 301 are cut.
    if (text.size() > KRQRCodeStamp::textLimit) {
        // Further edits over the limit while an alert is still up are cut without raising a second
        // one.
        if (!KRAlertController::isAlertSyncShowing())
            KRAlertController::alertOverLimitString();
        // Without the blocker setPlainText would emit textChanged and enter this method again. It
        // also puts the cursor back at the start, hence the move to the end.
        const QSignalBlocker blocker(mQrTextView);
        mQrTextView->setPlainText(KRQRCodeStamp::limitedText(text));
        mQrTextView->moveCursor(QTextCursor::End);
    }
    updateQRGroupControl();
}

void KRStampSelectionViewController::updateQRGroupControl()
{
    mQrStampCreateButton->setEnabled(!mQrTextView->toPlainText().isEmpty());
}

void KRStampSelectionViewController::creatQRButtonDidClick()
{
    const QString text = mQrTextView->toPlainText();
    if (text.isEmpty())
        return;
    const QString path = KRQRCodeStamp::createQRImage(text);
    // An empty path means failure. Returning here skips the clear below, so the typed text is
    // still there for another try.
    if (path.isEmpty()) {
        KRAlertController::alertSyncWithTitle(KRLocalizedString(QStringLiteral("alert_create_qr_failed")), QString());
        return;
    }
    const QFileInfo file(path);
    auto object = std::make_shared<KRContentsObjectInfo>();
    // The object info takes the folder and the file name separately, so the path is split.
    object->setRootPath(file.absolutePath());
    object->setFileName(file.fileName());
    KRInspectorOperations::shared().addStampWithObjectInfo(object);

    mQrTextView->clear();
    updateQRGroupControl();
    KREditTracker& tracker = KREditTracker::tracker();
    // Reached after the image was made and handed over, so failed attempts are not counted.
    tracker.setQrStampCount(tracker.qrStampCount() + 1);
}
