/*
 * Drives the test print from opening the sheet to putting the printer settings back. Loading
 * remembers the disc media, leaves disc-label mode, fills the controls and queues a preview; each
 * paper choice queues another, and a finished preview unlocks the print button. Printing closes
 * the sheet, shows a progress window, and after a short delay selects the test media and hands the
 * job to a pool thread, whose answer returns to the main thread. The printer manager's selection
 * is shared state, so cancelling, stopping before the job starts and an answered job each end in
 * resetSettings.
 */
#include "KRTestPrintWindowController.h"

#include "KRAlertController.h"
#include "KRButton.h"
#include "KRLabel.h"
#include "KRLocalization.h"
#include "KRPrintAnalytics.h"
#include "KRPrintIndicatorWindow.h"
#include "KRPrinterInfoAnalytics.h"
#include "KRPrinterManager.h"
#include "KRTemplateInfo.h"
#include "KRTestPrintPages.h"
#include "KRTestPrintSheetSource.h"
#include "KRPrintRun.h"
#include "KRUtil.h"
#include "PaintContext.h"
#include "ViewNode.h"
#include "ViewRenderer.h"
#include "WNSystemPreferenceManager.h"
#include "sdk/QorSettingData.h"
#include "ui_KRTestPrintWindowController.h"

#include <QComboBox>
#include <QPixmap>
#include <QPointer>
#include <QThreadPool>
#include <QTimer>

#include <algorithm>
#include <iterator>

namespace {

constexpr int kPrintStepDelayMs = 100;

// Printer media values. The test sheet goes on the test paper when the disc media chosen before
// is one of those the test paper stands for, else on the printer's plain paper.
constexpr int64_t kPlainPaperMedia = 0;
constexpr int64_t kTestPaperMedia = 98;
constexpr int64_t kDiscMediaTestedOnTestPaper[] = {127, 128};

QString displayNameOf(const KRPrinterInfo::Choice& choice)
{
    return choice ? choice->displayName() : QString();
}

}  // namespace

KRTestPrintWindowController::KRTestPrintWindowController(KRTestPrintPages& pages, KRPrinterManager& printerManager,
                                                         QObject* parent)
    : KRBaseWindowController(parent)
    , mPages(pages)
    , mPrinterManager(printerManager)
{
    setWindowTitle(QStringLiteral("main_test_print"));
}

KRTestPrintWindowController::~KRTestPrintWindowController() = default;

void KRTestPrintWindowController::showDiscTestPrintWindow()
{
    beginModalSheet([](KRModalResponse) {});
}

int64_t KRTestPrintWindowController::plainPaperIDForMedia(int64_t previousMediaType)
{
    const bool onTestPaper
        = std::find(std::begin(kDiscMediaTestedOnTestPaper), std::end(kDiscMediaTestedOnTestPaper), previousMediaType)
        != std::end(kDiscMediaTestedOnTestPaper);
    return onTestPaper ? kTestPaperMedia : kPlainPaperMedia;
}

int64_t KRTestPrintWindowController::selectedPaperSizeId() const
{
    return mUi->paperSizePopup->currentIndex() < 0 ? 0 : mUi->paperSizePopup->currentData().toLongLong();
}

void KRTestPrintWindowController::setupWindow(QDialog* window)
{
    // The accessors and selectedPaperSizeId read through mUi, so they may be called only once the
    // window has been set up.
    mUi = std::make_unique<Ui::KRTestPrintWindowController>();
    mUi->setupUi(window);
    // The labels are found as children of the window, so this has to follow setupUi, which creates
    // them.
    for (KRLabel* label : window->findChildren<KRLabel*>())
        label->awakeFromNib();
    mUi->printButton->awakeFromNib();
    mUi->cancelButton->awakeFromNib();
    // The activated signal comes from a choice by the user, not from setCurrentIndex, so filling
    // the popup in initPaperSize starts no preview; windowDidLoad asks for the first one itself.
    connect(mUi->paperSizePopup, &QComboBox::activated, this, &KRTestPrintWindowController::paperSizeDidSelect);
    connect(mUi->printButton, &QPushButton::clicked, this, &KRTestPrintWindowController::printDidClick);
    connect(mUi->cancelButton, &QPushButton::clicked, this, &KRTestPrintWindowController::cancelDidClick);
}

void KRTestPrintWindowController::windowDidLoad()
{
    const auto printer = mPrinterManager.selectedPrinterInfo();
    // Read before disc-label mode is left, because resetSettings later puts back exactly this
    // value. It also decides plainPaperID, so it must be set before initMediaType looks up the
    // name. Without a printer or a selected media it is 0.
    mPreviousMediaType = printer && printer->selectedMediaType() ? printer->selectedMediaType()->value() : 0;
    mPrinterManager.selectDiscLabelMode(false);
    initPaperSize();
    initMediaType();
    initFeedSource();
    initQuality();
    updatePrintView();
}

void KRTestPrintWindowController::initPaperSize()
{
    QComboBox* popup = mUi->paperSizePopup;
    popup->clear();
    // A missing paper list counts as an empty one, which leaves the popup empty and disabled.
    for (const QorSettingData& paper : mPrinterManager.allPaperSizeList().value_or(QList<QorSettingData>())) {
        if (paper.value() == kA4PaperID || paper.value() == kLetterPaperID)
            popup->addItem(paper.displayName(), qlonglong(paper.value()));
    }
    const int64_t preselected = WNSystemPreferenceManager::sharedManager().isAmerican() ? kLetterPaperID : kA4PaperID;
    const int index = popup->findData(qlonglong(preselected));
    // Takes the regional size if the printer offers it, else the first entry, else none. With only
    // A4 in the list, an American system gets A4 at index 0; with an empty list the index is -1
    // and selectedPaperSizeId returns 0.
    popup->setCurrentIndex(index >= 0 ? index : popup->count() > 0 ? 0 : -1);
    popup->setEnabled(popup->count() >= 2);
}

void KRTestPrintWindowController::initMediaType()
{
    // The dash stays when there is no printer, no media list, or no entry for the test media.
    QString name = QStringLiteral("-");
    if (const auto printer = mPrinterManager.selectedPrinterInfo()) {
        for (const QorSettingData& media : printer->mediaTypes().value_or(QList<QorSettingData>())) {
            if (media.value() == plainPaperID()) {
                name = media.displayName();
                break;
            }
        }
    }
    mUi->mediaTypeLabel->setText(name);
}

void KRTestPrintWindowController::initFeedSource()
{
    const auto printer = mPrinterManager.selectedPrinterInfo();
    if (!printer) {
        mUi->feedSourceLabel->setText(QString());
        return;
    }
    // The paper source is shown only when the printer has no feed source selected.
    mUi->feedSourceLabel->setText(printer->selectedFeedSource() ? displayNameOf(printer->selectedFeedSource())
                                                                : displayNameOf(printer->selectedPaperSource()));
}

void KRTestPrintWindowController::initQuality()
{
    const auto printer = mPrinterManager.selectedPrinterInfo();
    mUi->qualityLabel->setText(printer ? displayNameOf(printer->selectedPrintQuality()) : QString());
}

void KRTestPrintWindowController::paperSizeDidSelect()
{
    updatePrintView();
}

void KRTestPrintWindowController::updatePrintView()
{
    mPrinterManager.selectPaperSize(selectedPaperSizeId());
    // Only the preview of the size chosen last may be printed: an older one is never finished.
    const quint64 generation = ++mGeneration;
    // Locks printing until buildPrintView succeeds. With no pages, or a view that cannot be made,
    // nothing sets these again and the button stays disabled.
    mPreviewReady = false;
    mUi->printButton->setEnabled(false);
    if (mPages.pageCount() <= 0)
        return;
    // The timer is bound to this object, so a pending build is dropped when the controller goes
    // away.
    QTimer::singleShot(0, this, [this, generation] { buildPrintView(generation); });
}

std::shared_ptr<ViewNode> KRTestPrintWindowController::testView() const
{
    // The preview and the print each call this and so get separate trees; adding the second page
    // to one does not touch the other. Without a first page there is no view at all, while a
    // missing second page leaves the first alone.
    std::shared_ptr<ViewNode> view = mPages.testPrintView(0);
    if (!view)
        return nullptr;
    if (mPages.pageCount() >= 2) {
        if (std::shared_ptr<ViewNode> second = mPages.testPrintView(1)) {
            // For a first view 800 high, a second view at y 0 moves to y 400, the lower half, and
            // becomes a child of the first so that both are drawn and scaled as one.
            second->setFrameOrigin(second->frame().topLeft() + QPointF(0, view->frame().height() / 2));
            view->addSubview(second);
        }
    }
    return view;
}

void KRTestPrintWindowController::buildPrintView(quint64 generation)
{
    // Two quick choices queue builds 1 and 2; when build 1 runs, mGeneration is already 2 and it
    // returns without touching the preview or the button.
    if (generation != mGeneration)
        return;
    std::shared_ptr<ViewNode> view = testView();
    if (!view)
        return;
    mPrintView = view;
    const QImage image = ViewRenderer::renderImage(*view, PaintContext(PaintContext::Target::Thumbnail), Qt::white);
    const QSize shown = mUi->previewImage->size();
    // The image is fitted inside the label with its proportions kept: a 400 by 400 image in a 200
    // by 300 label is shown at 200 by 200.
    mUi->previewImage->setPixmap(QPixmap::fromImage(image.scaled(shown, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    mPreviewReady = true;
    mUi->printButton->setEnabled(true);
}

void KRTestPrintWindowController::printDidClick()
{
    // This method is public, so the flag guards it also when it is called without the button.
    if (!mPreviewReady)
        return;
    endModalSheet(KRModalResponse::ok);
    executeTestPrint();
}

void KRTestPrintWindowController::cancelDidClick()
{
    resetSettings();
    endModalSheet(KRModalResponse::cancel);
}

void KRTestPrintWindowController::executeTestPrint()
{
    // Read and written on the main thread only.
    struct RunState
    {
        bool cancelled = false;
        bool started = false;
    };
    // Shared by the cancel callback, the delayed step and the check at the end, since the
    // callbacks may outlive this call.
    const auto run = std::make_shared<RunState>();
    // The worker may hold the last reference: the sheet is deleted on the main thread.
    const std::shared_ptr<KRPrintIndicatorWindow> sheet(new KRPrintIndicatorWindow([run] { run->cancelled = true; }),
                                                        [](KRPrintIndicatorWindow* window) { window->deleteLater(); });
    // Tied to the sheet: when the user closes it before the step, the step never runs, also when
    // the step's time comes in the same turn of the event loop as the cancel.
    QTimer::singleShot(kPrintStepDelayMs, sheet.get(), [this, sheet, run] {
        if (run->cancelled)
            return;
        // From here the callback below owns putting the settings back; the check after
        // showModalWindow does it only when this step has not run.
        run->started = true;
        mPrinterManager.selectMediaType(plainPaperID());
        startTestPrint([this, sheet](bool printed, const QString& failure) {
            // The event describes the selected printer, so it is sent while the test's media is
            // still selected, before resetSettings changes it.
            if (printed)
                sendPrintEvent();
            // Done on success and failure alike, and before the alert, so the disc settings do not
            // wait for the user to answer it.
            resetSettings();
            if (printed) {
                sheet->indicatorFinish();
                return;
            }
            sheet->closeWithoutCompletion();
            KRAlertController::alert(KRLocalizedString(QStringLiteral("alert_print_failure")), failure);
        });
    });
    sheet->showModalWindow();
    if (!run->started)
        resetSettings();
}

void KRTestPrintWindowController::startTestPrint(const std::function<void(bool, const QString&)>& didFinish)
{
    // A job called Party with the localized word Test is queued as Party_Test.
    const QString jobName = KRStringWithFormat(QStringLiteral("%@_%@"),
                                               {mPages.printJobName(), KRLocalizedString(QStringLiteral("disc_testprint"))});
    auto source = std::make_shared<KRTestPrintSheetSource>(mPrinterManager, [this] { return testView(); });
    auto printRun = std::make_shared<KRPrintRun>(*source, mPrinterManager, this);
    const QPointer<KRTestPrintWindowController> controller(this);
    // The closure holds the source as well as the run, which was built on a dereferenced pointer
    // to it, so the source lives until the job has ended.
    QThreadPool::globalInstance()->start([source, printRun, controller, jobName, didFinish] {
        WNError error;
        // The list holds index 0, the only one for which the sheet source gives a view.
        const bool printed = printRun->printJob({0}, 1, jobName, true, &error);
        // The message is copied because error belongs to the worker's stack. The controller
        // pointer is tested on the main thread; if the window is gone, didFinish, which uses it,
        // is not called.
        KRUtil::executeMainThread([controller, printed, failure = error.message, didFinish] {
            if (controller)
                didFinish(printed, failure);
        });
    });
}

void KRTestPrintWindowController::sendPrintEvent()
{
    const auto printer = mPrinterManager.selectedPrinterInfo();
    if (!printer)
        return;
    // The first page alone decides the template ID and whether the event counts as a card or a
    // disc test. No page, or a template without an ID, gives an empty ID, and a missing template
    // counts as a disc.
    const std::shared_ptr<KRTemplateInfo> first = mPages.pageCount() > 0 ? mPages.pageTemplate(0) : nullptr;
    KRAnalyticsPrintAttribute attribute;
    attribute.templateID = first && first->templateId() ? *first->templateId() : QString();
    attribute.printType = first && first->isIDCard() ? KRPrintType::cardTest : KRPrintType::discTest;
    attribute.printPageCount = 1;
    attribute.printCount = 1;
    attribute.paperSizeSN = mPrinterManager.paperSizeSNWithPaperSizeID(selectedPaperSizeId());
    attribute.printPage = KRPrintPage::allPages;
    attribute.printSettingChenged = 0;
    attribute.openSaveFormatVersion = QStringLiteral("NewEdit");
    KRPrintAnalytics::shared().sendPrint(KRPrinterInfoAnalytics::analyticsRecord(*printer), attribute, std::nullopt);
}

void KRTestPrintWindowController::resetSettings()
{
    // Undoes windowDidLoad and the media choice of the print step. The orientation is not
    // remembered anywhere, so portrait is set whatever it was before.
    mPrinterManager.selectDiscLabelMode(true);
    mPrinterManager.selectOrientation(KROrientation::portrait);
    mPrinterManager.selectMediaType(mPreviousMediaType);
}

QComboBox* KRTestPrintWindowController::paperSizePopup() const
{
    return mUi->paperSizePopup;
}

KRLabel* KRTestPrintWindowController::mediaTypeLabel() const
{
    return mUi->mediaTypeLabel;
}

KRLabel* KRTestPrintWindowController::feedSourceLabel() const
{
    return mUi->feedSourceLabel;
}

KRLabel* KRTestPrintWindowController::qualityLabel() const
{
    return mUi->qualityLabel;
}

QLabel* KRTestPrintWindowController::previewImage() const
{
    return mUi->previewImage;
}

KRButton* KRTestPrintWindowController::printButton() const
{
    return mUi->printButton;
}
