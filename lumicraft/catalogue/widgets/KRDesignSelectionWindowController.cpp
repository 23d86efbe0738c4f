/*
 * Runs a modal sheet around a design page and keeps the page's scale, the zoom slider and the OK
 * button in step. setupWindow creates the widgets that windowDidLoad then needs for the page, so
 * the order of the two is fixed. Slider moves go to the page, while the page reports its scale and
 * status back through the delegate calls. A confirmed choice passes through the download service
 * before the navigation state and the caller receive it.
 */
#include "KRDesignSelectionWindowController.h"

#include "KRBaseCollectionViewController.h"
#include "KRDesignSelectionPageViewController.h"
#include "KRLocalizedTexts.h"
#include "KRNavigationServices.h"
#include "download/KRTemplateDownloadServices.h"
#include "ui_KRDesignSelectionWindowController.h"

#include <QNativeGestureEvent>
#include <QPointer>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>

namespace {
// Scale change of one wheel notch with Ctrl held.
constexpr double kWheelNotchMagnification = 0.1;
// Qt gives wheel angles in eighths of a degree, so the usual notch of 15 degrees arrives as 120.
constexpr double kWheelNotchDelta = 120.0;
}  // namespace

KRDesignSelectionWindowController::KRDesignSelectionWindowController(QObject* parent)
    : KRBaseWindowController(parent)
{
    setWindowTitle(QStringLiteral("design_select_title"));
}

KRDesignSelectionWindowController::~KRDesignSelectionWindowController() = default;

void KRDesignSelectionWindowController::setupWindow(QDialog* window)
{
    mUi = std::make_unique<Ui::KRDesignSelectionWindowController>();
    mUi->setupUi(window);
    KRLocalizedTexts::localize(window);
    connect(mUi->okButton, &QPushButton::clicked, this, &KRDesignSelectionWindowController::okButtonDidClick);
    connect(mUi->cancelButton, &QPushButton::clicked, this, &KRDesignSelectionWindowController::cancelButtonDidClick);
    connect(mUi->scaleSlider, &KRScaleSlider::changeScale, this, &KRDesignSelectionWindowController::itemSliderChangeScale);
}

void KRDesignSelectionWindowController::windowDidLoad()
{
    mUi->scaleSlider->awakeFromNib();
    mDesignSelectionPageController = new KRDesignSelectionPageViewController(
        KRDesignSelectionPageViewController::SelectModeWindow, mUi->designSelectionView);
    auto* layout = new QVBoxLayout(mUi->designSelectionView);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mDesignSelectionPageController);
    // The delegate is set before loadView so that a status change reported during loading can
    // already reach updateControls.
    mDesignSelectionPageController->setDelegate(this);
    mDesignSelectionPageController->loadView();
    // A scroll area receives its wheel events on the viewport, so the filter has to sit there to
    // act before the view scrolls.
    mDesignSelectionPageController->collectionViewController()->collectionView()->viewport()->installEventFilter(this);
    mDesignSelectionPageController->setViewScale(1.0);
    mUi->scaleSlider->setScale(1.0);
    updateControls();
}

void KRDesignSelectionWindowController::showDesignSelection(const KRDesignSelectionServices::Completion& completion)
{
    // The guarded pointer becomes null if this controller is destroyed while the sheet is open,
    // and the callback then reports failure instead of reading the page through a dead object.
    QPointer<KRDesignSelectionWindowController> self(this);
    beginModalSheet([self, completion](KRModalResponse response) {
        if (!completion)
            return;
        // Cancel, a destroyed controller and an empty selection all end as a null design, so one
        // test below covers them.
        const auto design
            = self && response == KRModalResponse::ok ? self->mDesignSelectionPageController->selectedContentsInfo() : nullptr;
        if (!design) {
            completion(false, nullptr);
            return;
        }
        // The callback holds the design and the completion but not the controller, so it does not
        // depend on the window when the download ends. A failed download leaves the navigation
        // state as it was; on success the state is set first, so the completion can already read
        // it.
        KRTemplateDownloadServices::shared().downloadTemplateWithInfo(design, [design, completion](KRDownloadResult result) {
            if (result != KRDownloadResult::done) {
                completion(false, nullptr);
                return;
            }
            KRNavigationServices::shared().setSelectedContentsInfo(design);
            completion(true, design);
        });
    });
}

void KRDesignSelectionWindowController::okButtonDidClick()
{
    endModalSheet(KRModalResponse::ok);
}

void KRDesignSelectionWindowController::cancelButtonDidClick()
{
    endModalSheet(KRModalResponse::cancel);
}

void KRDesignSelectionWindowController::updateControls()
{
    if (mUi && mDesignSelectionPageController)
        mUi->okButton->setEnabled(mDesignSelectionPageController->nextButtonEnable());
}

void KRDesignSelectionWindowController::didChangeViewScale(double scale)
{
    mUi->scaleSlider->setScale(scale);
}

void KRDesignSelectionWindowController::itemSliderChangeScale(double scale)
{
    if (mDesignSelectionPageController)
        mDesignSelectionPageController->setViewScale(scale);
}

// The magnification is added, not multiplied: with a slider maximum of 2.0, a page at 1.95 and a
// change of 0.1 stop at 2.0. The page must exist, so this may be called only after windowDidLoad
// has created it.
void KRDesignSelectionWindowController::pageMagnify(double magnification)
{
    KRScaleSlider* slider = mUi->scaleSlider;
    const double scale
        = std::clamp(mDesignSelectionPageController->viewScale() + magnification, slider->minScale(), slider->maxScale());
    slider->setScale(scale);
}

void KRDesignSelectionWindowController::pageMagnifyWithEvent(const QNativeGestureEvent& event)
{
    pageMagnify(event.value());
}

bool KRDesignSelectionWindowController::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Wheel) {
        const auto* wheel = static_cast<QWheelEvent*>(event);
        if (wheel->modifiers() & Qt::ControlModifier) {
            // Two notches forward give 240 / 120 * 0.1 = 0.2, and a fine step of 30 gives 0.025.
            // Turning backwards makes the value negative and shrinks the thumbnails.
            pageMagnify(wheel->angleDelta().y() / kWheelNotchDelta * kWheelNotchMagnification);
            // Returning true consumes the event; otherwise the list would scroll while it zooms.
            return true;
        }
    }
    return KRBaseWindowController::eventFilter(watched, event);
}
