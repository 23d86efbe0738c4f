/*
 * Runs the modal sheet on which the slots of a custom template are laid out. A request first loads
 * the template into mEditor; windowDidLoad() then takes over the delegates of the shared object
 * and edit operations, and the end of the sheet gives them back before the caller hears the
 * result. Buttons, keys and fields change the paper through mEditor or the shared operations, and
 * the delegate callbacks bring the selection areas, fields and buttons up to date. Because the
 * operations, the undo records and the edit model's page list are shared with the rest of the
 * program, releaseOperations() must follow every windowDidLoad().
 */
#include "KRCustomTemplateWindowController.h"
#include "ui_KRCustomTemplateWindowController.h"

#include "KRAlertController.h"
#include "KRCustom.h"
#include "KRCustomPaperView.h"
#include "KRCustomPhotoFrame.h"
#include "KRKeyEvent.h"
#include "KRKeyType.h"
#include "KRLocalization.h"
#include "KRLocalizedTexts.h"
#include "KRNumberField.h"
#include "KRObjectOperation.h"
#include "KROverEditAreaView.h"
#include "KRSelectArea.h"
#include "KRSelectAreaView.h"
#include "KRTemplatePaperSizeObject.h"
#include "KRTrackingView.h"
#include "KRUndoRedoManager.h"
#include "WNError.h"
#include "WNSystemPreferenceManager.h"

#include <QKeyEvent>
#include <QToolTip>
#include <QPushButton>

#include <algorithm>

namespace {

KRObjectOperation& operation()
{
    return KRObjectOperation::sharedOperation();
}

}  // namespace

KRCustomTemplateWindowController::KRCustomTemplateWindowController(QObject* parent)
    : KRBaseWindowController(parent)
    , mEditAreaView(std::make_shared<KRTrackingView>())
    , mOverEditView(std::make_shared<KROverEditAreaView>())
    , mSelectAreaView(std::make_shared<KRSelectAreaView>())
{
    setWindowTitle(QStringLiteral("customtemplate_window_title"));
    // The area around the paper.
    mEditAreaView->setBackgroundColor(KRCustom::colorWithR(230, 230, 230, 1.0));
    // The order sets the stacking: the selection areas lie over mOverEditView, and the paper is
    // later inserted just below mOverEditView, so it never covers either of them.
    mEditAreaView->addSubview(mOverEditView);
    mEditAreaView->addSubview(mSelectAreaView);
}

KRCustomTemplateWindowController::~KRCustomTemplateWindowController()
{
    // Covers a sheet destroyed without its response handler having run; after a normal end, or
    // when the window never loaded, this does nothing.
    releaseOperations();
    if (mUi)
        mUi->editAreaHost->setRootView(nullptr);
}

void KRCustomTemplateWindowController::createNewTemplate(const Completion& didFinish)
{
    // Loading comes before the sheet, so an unreadable template is answered at once and no window
    // appears. didFinish must hold a function, as it is called without a test.
    if (!mEditor.loadBaseTemplate()) {
        didFinish(false, QString());
        return;
    }
    showModalSheet([this, didFinish](KRModalResponse response) {
        // Read only when the sheet ends: a successful save replaces templateInfo() with the saved
        // copy, whose file name is the one to report.
        const auto saved = mEditor.templateInfo();
        if (response == KRModalResponse::ok && saved)
            didFinish(true, saved->fileName().value_or(QString()));
        else
            didFinish(false, QString());
    });
}

void KRCustomTemplateWindowController::editTemplateWithPath(const QString& path, const Completion& didFinish)
{
    if (!mEditor.loadTemplateWithPath(path)) {
        didFinish(false, QString());
        return;
    }
    showModalSheet([didFinish](KRModalResponse response) { didFinish(response == KRModalResponse::ok, QString()); });
}

void KRCustomTemplateWindowController::showModalSheet(const std::function<void(KRModalResponse)>& handler)
{
    beginModalSheet([this, handler](KRModalResponse response) {
        // The order matters: the selection is emptied while this object is still the delegate and
        // can follow the change, then the shared operations go back, and only then does the
        // handler run, so the caller finds its own delegates and page list in place.
        operation().deselectAllObjects();
        releaseOperations();
        handler(response);
    });
}

void KRCustomTemplateWindowController::setupWindow(QDialog* window)
{
    mUi = std::make_unique<Ui::KRCustomTemplateWindowController>();
    mUi->setupUi(window);
    KRLocalizedTexts::localize(window);
    mUi->editAreaHost->setRootView(mEditAreaView);
    mUi->editAreaHost->setMouseTracking(true);
    // Through this filter the edit area's key events reach keyDown() and keyUp(), and its resizing
    // reaches editAreaDidResize().
    mUi->editAreaHost->installEventFilter(this);
    connect(mUi->addFrameButton, &QAbstractButton::clicked, this, &KRCustomTemplateWindowController::addPhotoFrameDidClick);
    connect(mUi->duplicateFrameButton, &QAbstractButton::clicked, this,
            &KRCustomTemplateWindowController::duplicatePhotoFrameDidClick);
    connect(mUi->rotateFrameButton, &QAbstractButton::clicked, this, &KRCustomTemplateWindowController::rotatePhotoFrameDidClick);
    connect(mUi->deleteButton, &QAbstractButton::clicked, this, &KRCustomTemplateWindowController::deleteDidClick);
    connect(mUi->saveButton, &QAbstractButton::clicked, this, &KRCustomTemplateWindowController::saveButtonDidClick);
    connect(mUi->cancelButton, &QAbstractButton::clicked, this, &KRCustomTemplateWindowController::cancelButtonDidClick);
    // Return ends an entry in a field; it presses no button.
    for (QPushButton* button : window->findChildren<QPushButton*>())
        button->setAutoDefault(false);
    for (KRNumberStepper* stepper : steppers()) {
        stepper->awakeFromNib();
        // The field's keys pass through eventFilter() first, where refusesKey() can stop them
        // before the field sees them.
        if (auto* field = stepper->findChild<KRNumberField*>())
            field->installEventFilter(this);
        connect(stepper, &KRNumberStepper::changeValue, this, [this, stepper](double value) { stepperChangeValue(*stepper, value); });
    }
}

void KRCustomTemplateWindowController::windowDidLoad()
{
    // Takes the focus away from the number fields; while one of them has it, keyDown() leaves
    // every key to the field.
    window()->setFocus();
    // The views get their size before initPaperSize() places the paper in them.
    mEditAreaView->setFrame(QRectF(QPointF(0, 0), mUi->editAreaHost->size()));
    mOverEditView->setFrame(mEditAreaView->bounds());
    mEditAreaView->setEventDelegate(this);
    mPreviousObjectDelegate = operation().delegate();
    mPreviousEditDelegate = KREditOperation::sharedOperation().delegate();
    // Done before setDelegate(), so that the previous delegate, not this one, is told that its
    // objects lost the selection.
    operation().deselectAllObjects();
    operation().setDelegate(this);
    KREditOperation::sharedOperation().setDelegate(this);
    mHoldsOperations = true;
    // The undo manager is shared, so without this an Undo in the sheet could reach back to edits
    // made before it opened.
    KRUndoRedoManager::sharedManager().clearRecords();
    initPaperSize();
    updateControls();
    updateDetails();
    updateEditControls();
    // Connected after the items are in, so that filling the pop-up is no change of paper.
    connect(mUi->paperSizePopup, &QComboBox::currentIndexChanged, this, &KRCustomTemplateWindowController::paperSizeDidChange);
}

void KRCustomTemplateWindowController::releaseOperations()
{
    // Both the sheet's handler and the destructor come here. The flag lets only the first call
    // act, so a later one cannot clear undo records or restore the page list a second time.
    if (!mHoldsOperations)
        return;
    mHoldsOperations = false;
    KRObjectOperation::forgetDelegate(this);
    KREditOperation::sharedOperation().forgetDelegate(this);
    // The previous delegate returns only to an empty place: if another object has become the
    // delegate in the meantime, it stays.
    if (!operation().delegate())
        operation().setDelegate(mPreviousObjectDelegate);
    if (!KREditOperation::sharedOperation().delegate())
        KREditOperation::sharedOperation().setDelegate(mPreviousEditDelegate);
    // The sheet's records concern slots on a paper that is about to leave the edit model, so they
    // go before the page list is restored.
    KRUndoRedoManager::sharedManager().clearRecords();
    mEditor.restorePageList();
}

void KRCustomTemplateWindowController::initPaperSize()
{
    const auto items = mEditor.paperSizeItems();
    QComboBox* popup = mUi->paperSizePopup;
    for (const auto& item : items)
        popup->addItem(item.title, QVariant::fromValue<qlonglong>(item.paperSizeID));
    const auto chosen = mEditor.defaultPaperSizeID(items, WNSystemPreferenceManager::sharedManager().isJapan());
    // Without items there is no choice and no paper is shown, which is why users of paperView()
    // here test it for null.
    if (chosen) {
        popup->setCurrentIndex(popup->findData(QVariant::fromValue<qlonglong>(*chosen)));
        mEditor.changePaperSize(*chosen, *mEditAreaView, mOverEditView.get());
    }
    // With one size or none there is nothing to choose between.
    popup->setEnabled(items.size() >= 2);
}

void KRCustomTemplateWindowController::paperSizeDidChange()
{
    const QVariant paperSizeID = mUi->paperSizePopup->currentData();
    // The data is invalid when the pop-up has no current item; the paper then stays as it is.
    if (!paperSizeID.isValid())
        return;
    mEditor.changePaperSize(paperSizeID.toLongLong(), *mEditAreaView, mOverEditView.get());
    // changePaperSize() has emptied the selection, so the areas drawn for the old one go too, and
    // the fields and buttons follow.
    mSelectAreaView->removeAllArea();
    updateObjectSelectionChanges();
}

// ---------------------------------------------------------------------------------------- Actions

void KRCustomTemplateWindowController::addPhotoFrameDidClick()
{
    // The result needs no handling here: when the paper is full, the editor itself shows the
    // alert.
    mEditor.addNewPhotoFrame();
    updateControls();
}

void KRCustomTemplateWindowController::duplicatePhotoFrameDidClick()
{
    mEditor.duplicatePhotoFrame();
    updateControls();
}

void KRCustomTemplateWindowController::rotatePhotoFrameDidClick()
{
    // Turning a slot does not change how many the paper holds, so the save button needs no update.
    operation().rotateRight();
}

void KRCustomTemplateWindowController::deleteDidClick()
{
    operation().removeSelectedObject(true);
    updateControls();
}

void KRCustomTemplateWindowController::saveButtonDidClick()
{
    // Commits the field being typed in.
    if (QWidget* focused = window()->focusWidget())
        focused->clearFocus();
    WNError error;
    if (!mEditor.saveTemplate(&error)) {
        // The sheet stays up with the layout as it is, so nothing is lost and the save can be tried again.
        KRAlertController::alertInMainThred(KRLocalizedString(QStringLiteral("alert_save_failed")), error.message);
        return;
    }
    // Reached only after a successful save, so the response ok always means that the template was
    // stored.
    endModalSheet(KRModalResponse::ok);
}

void KRCustomTemplateWindowController::cancelButtonDidClick()
{
    endModalSheet(KRModalResponse::cancel);
}

void KRCustomTemplateWindowController::stepperChangeValue(KRNumberStepper& stepper, double value)
{
    // Values set by updateDetails() are the slot's own and must not come back as edits with undo
    // steps.
    if (mIsUpdating)
        return;
    // A value that was not taken is still in the field, so the fields are filled again from the
    // slot.
    if (!mEditor.changeDetail(stepper.property("identifier").toString(), value))
        updateDetails();
}

bool KRCustomTemplateWindowController::keyDown(const QKeyEvent& event)
{
    // Keys typed into a field stay with the field.
    if (qobject_cast<KRNumberField*>(window()->focusWidget()))
        return false;
    const unsigned type = KRKeyEvent::eventWithevent(event)->type();
    switch (type) {
    case KRKeyTypeCopy: operation().copySelectedObjects(); return true;
    case KRKeyTypePaste: {
        // The buffer may hold objects copied on the edit page: only slots go on the paper.
        bool slotsOnly = true;
        // One object of another class refuses the whole paste: with a slot and then a photo in the
        // buffer, the second stops the search and nothing is added. An empty buffer leaves
        // slotsOnly true.
        operation().enumerateCopyObjectsUsingBlock([&slotsOnly](const std::shared_ptr<KRObject>& object, bool& stop) {
            slotsOnly = object->objectClass() == KRObjectClass::CustomPhotoFrame;
            stop = !slotsOnly;
        });
        if (slotsOnly)
            operation().addOfCopyingObject();
        updateControls();
        return true;
    }
    case KRKeyTypeCut: operation().cutSelectedObjects(); updateControls(); return true;
    case KRKeyTypeDelete: deleteDidClick(); return true;
    case KRKeyTypeUndo: operation().undoEdit(); updateControls(); return true;
    case KRKeyTypeRedo: operation().redoEdit(); updateControls(); return true;
    default: break;
    }
    // The arrows move the selection; other keys (Escape closes the sheet) are not the paper's.
    if (type < KRKeyTypeUp || type > KRKeyTypeLeft || !operation().isObjectSelected())
        return false;
    operation().moveWithEventType(type);
    updateObjectInfo();
    return true;
}

bool KRCustomTemplateWindowController::keyUp(const QKeyEvent& event)
{
    // A held key also sends releases while it repeats. Skipping them leaves the reserved undo
    // record open until the key is really let go, so the record is settled once for the whole
    // movement.
    if (event.isAutoRepeat())
        return false;
    const unsigned type = KRKeyEvent::eventWithevent(event)->type();
    // This range test, like the one in keyDown(), needs the arrow types to lie together from
    // KRKeyTypeUp to KRKeyTypeLeft.
    if (type < KRKeyTypeUp || type > KRKeyTypeLeft)
        return false;
    KRUndoRedoManager::sharedManager().decideReserveUndoRecord();
    return true;
}

bool KRCustomTemplateWindowController::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true keeps the key from the field. This comes before the window's own key
    // handling, which concerns the paper.
    if (auto* field = qobject_cast<KRNumberField*>(watched); field && event->type() == QEvent::KeyPress
        && refusesKey(*field, *static_cast<QKeyEvent*>(event)))
        return true;
    if (mUi && (watched == window() || watched == mUi->editAreaHost)) {
        if (event->type() == QEvent::KeyPress && keyDown(*static_cast<QKeyEvent*>(event)))
            return true;
        if (event->type() == QEvent::KeyRelease && keyUp(*static_cast<QKeyEvent*>(event)))
            return true;
        if (watched == mUi->editAreaHost && event->type() == QEvent::Resize)
            editAreaDidResize();
    }
    return KRBaseWindowController::eventFilter(watched, event);
}

void KRCustomTemplateWindowController::editAreaDidResize()
{
    // Outer views come first: the paper is laid out in the new edit area, and the selection areas
    // are then updated to match the paper.
    mEditAreaView->setFrame(QRectF(QPointF(0, 0), mUi->editAreaHost->size()));
    mOverEditView->setFrame(mEditAreaView->bounds());
    if (const auto& paper = mEditor.paperView())
        paper->updateViewLayout();
    mSelectAreaView->updateView();
}

// ---------------------------------------------------------------------------------------- Fields

QList<KRNumberStepper*> KRCustomTemplateWindowController::steppers() const
{
    return {mUi->widthNumber, mUi->heightNumber, mUi->xNumber, mUi->yNumber};
}

void KRCustomTemplateWindowController::initDetails()
{
    if (const auto frame = mEditor.selectedFrame())
        limitDetails(frame->detailRect());
}

void KRCustomTemplateWindowController::limitDetails(const QRectF& detail)
{
    // Every field keeps what the paper can hold with the other fields as they are: the frame
    // stays within its size limits and on the paper.
    const QSizeF minimum = mEditor.minimumSizeMillimetres();
    const QSizeF paper = mEditor.maximumSizeMillimetres();
    const double x = KRCustomTemplateEditor::millimetresFromPrintUnits(detail.x());
    const double y = KRCustomTemplateEditor::millimetresFromPrintUnits(detail.y());
    const double width = KRCustomTemplateEditor::millimetresFromPrintUnits(detail.width());
    const double height = KRCustomTemplateEditor::millimetresFromPrintUnits(detail.height());
    // With a largest size of 100 x 150 mm and a slot of 30 x 40 mm at (20, 10), the width may
    // reach 80, the height 140, x 70 and y 110. The std::max calls keep a maximum from falling
    // below its minimum: at x = 95 only 5 mm remain, but a smallest width of 10 makes the limit
    // 10.
    const struct
    {
        KRNumberStepper* stepper;
        double min;
        double max;
    } limits[] = {
        {mUi->widthNumber, minimum.width(), std::max(minimum.width(), paper.width() - x)},
        {mUi->heightNumber, minimum.height(), std::max(minimum.height(), paper.height() - y)},
        {mUi->xNumber, 0.0, std::max(0.0, paper.width() - width)},
        {mUi->yNumber, 0.0, std::max(0.0, paper.height() - height)},
    };
    for (const auto& limit : limits) {
        limit.stepper->setMin(limit.min);
        limit.stepper->setMax(limit.max);
        // The stepper arrows take the new limits.
        limit.stepper->awakeFromNib();
        // The text is built from the stepper's limits, so it must follow setMin() and setMax();
        // refusesKey() shows the same text.
        if (auto* field = limit.stepper->findChild<KRNumberField*>())
            field->setToolTip(rangeText(*limit.stepper));
    }
}

QString KRCustomTemplateWindowController::rangeText(const KRNumberStepper& stepper)
{
    return KRStringWithFormat(KRLocalizedString(QStringLiteral("customtemplate_range")),
                              {QString::number(stepper.min(), 'f', 1), QString::number(stepper.max(), 'f', 1)});
}

bool KRCustomTemplateWindowController::refusesKey(KRNumberField& field, const QKeyEvent& event) const
{
    // Only numbers go into the fields: a letter is refused, and the field says what it takes.
    const QString text = event.text();
    // One such character refuses the key: "a" and "," are stopped, while "5", "." and "-" pass.
    // Backspace and the arrows carry no letter or punctuation, so they still reach the field.
    const bool letter = std::any_of(text.cbegin(), text.cend(), [](QChar character) {
        return character.isLetter() || (character.isPunct() && character != u'.' && character != u'-' && character != u'．');
    });
    if (!letter)
        return false;
    QToolTip::showText(field.mapToGlobal(QPoint(0, field.height())), field.toolTip(), &field);
    return true;
}

void KRCustomTemplateWindowController::updateDetails()
{
    // Stays set until the last field is filled, since stepperChangeValue() would otherwise write
    // half-updated values back to the slot.
    mIsUpdating = true;
    // Null unless exactly one slot is selected; the fields are then disabled and emptied, as they
    // can show only one slot's measures.
    const auto frame = mEditor.selectedFrame();
    for (KRNumberStepper* stepper : steppers())
        stepper->setEnabled(frame != nullptr);
    if (frame) {
        const QRectF detail = frame->detailRect();
        // The limits go in before the values, so each value meets the range of this slot and not
        // that of the one shown before.
        limitDetails(detail);
        mUi->widthNumber->setValue(KRCustomTemplateEditor::millimetresFromPrintUnits(detail.width()));
        mUi->heightNumber->setValue(KRCustomTemplateEditor::millimetresFromPrintUnits(detail.height()));
        mUi->xNumber->setValue(KRCustomTemplateEditor::millimetresFromPrintUnits(detail.x()));
        mUi->yNumber->setValue(KRCustomTemplateEditor::millimetresFromPrintUnits(detail.y()));
    } else {
        for (KRNumberStepper* stepper : steppers())
            stepper->emptyValue();
    }
    mIsUpdating = false;
}

void KRCustomTemplateWindowController::updateEditControls()
{
    const bool selected = operation().isObjectSelected();
    mUi->duplicateFrameButton->setEnabled(selected);
    mUi->rotateFrameButton->setEnabled(selected);
    mUi->deleteButton->setEnabled(selected);
}

void KRCustomTemplateWindowController::updateControls()
{
    mUi->saveButton->setEnabled(mEditor.canSave());
}

void KRCustomTemplateWindowController::updateObjectInfo()
{
    mSelectAreaView->updateView();
    updateDetails();
    updateControls();
}

void KRCustomTemplateWindowController::updateObjectSelectionChanges()
{
    initDetails();
    updateDetails();
    updateEditControls();
    updateControls();
}

// ---------------------------------------------------------------------------------------- Delegates

void KRCustomTemplateWindowController::objectDidSelect(const std::shared_ptr<KRObject>& object)
{
    // A null object has no area to draw, but the fields and buttons are still refreshed.
    if (object)
        mSelectAreaView->addSelectArea(object);
    updateObjectSelectionChanges();
}

void KRCustomTemplateWindowController::objectDidDeselect(const std::shared_ptr<KRObject>& object)
{
    if (object)
        mSelectAreaView->removeSelectArea(object);
    updateObjectSelectionChanges();
}

void KRCustomTemplateWindowController::objectDidAllDeselect()
{
    mSelectAreaView->removeAllArea();
    updateObjectSelectionChanges();
}

void KRCustomTemplateWindowController::objectDidUpdate()
{
    updateObjectInfo();
}

std::shared_ptr<KRObject> KRCustomTemplateWindowController::topObjectOfPoint(const QPointF& point)
{
    const auto& paper = mEditor.paperView();
    if (!paper)
        return nullptr;
    const QPointF onPaper = paper->convertPointFromView(point, nullptr);
    const auto frames = paper->customPhotoFrames();
    // Searched from the end, so where slots overlap the later one wins: if the first and third
    // both cover the point, the third is returned. The test follows each slot's rotation, so the
    // empty corners around a turned slot do not count.
    for (auto frame = frames.crbegin(); frame != frames.crend(); ++frame) {
        if (KRObject::isPointInTurnedRect((*frame)->frame(), (*frame)->frameRotation(), onPaper))
            return *frame;
    }
    return nullptr;
}

std::shared_ptr<ViewNode> KRCustomTemplateWindowController::topViewOfPoint(const QPointF& point)
{
    return mSelectAreaView->topObjectAtPoint(mSelectAreaView->convertPointFromView(point, nullptr));
}

void KRCustomTemplateWindowController::trackingViewReceivedEvent(const ViewEvent& /*event*/, quint64 type)
{
    // Letting the mouse go on the area around the paper clears the selection; other events there
    // are ignored.
    if (type == eventTypeMouseUp)
        operation().deselectAllObjects();
}
