#pragma once

#include "KRBaseWindowController.h"
#include "KRCustomTemplateEditor.h"
#include "KREditOperation.h"
#include "KRObjectOperationDelegate.h"
#include "KRTrackingViewDelegate.h"

#include <functional>
#include <memory>

class KRNumberField;
class KRNumberStepper;
class KROverEditAreaView;
class KRSelectAreaView;
class KRTrackingView;
class QKeyEvent;
class QRectF;
namespace Ui {
class KRCustomTemplateWindowController;
}

// The sheet in which the user builds a photo template of their own for the selected purpose: a
// photo paper size, up to fifteen photo slots placed by dragging or by typing millimetres, and
// saving it as a custom template of the purpose. The same sheet edits a saved custom template.
// While it is up, the shared object operations, the edit forwarder and the edit model's page list
// belong to it; what they held before is given back when it closes. One object per showing.
// Main thread only.
class KRCustomTemplateWindowController : public KRBaseWindowController,
                                         public KRObjectOperationDelegate,
                                         public KREditOperationDelegate,
                                         public KRTrackingViewDelegate
{
    Q_OBJECT

public:
    // Called once: saved or not, and the saved template's file name (new templates only).
    using Completion = std::function<void(bool saved, const QString& fileName)>;

    explicit KRCustomTemplateWindowController(QObject* parent = nullptr);
    ~KRCustomTemplateWindowController() override;

    // Edits a new template made from the base template; false at once when it cannot be read.
    void createNewTemplate(const Completion& didFinish);
    // Edits the saved custom template at path; false at once when it cannot be read.
    void editTemplateWithPath(const QString& path, const Completion& didFinish);

    KRCustomTemplateEditor& editor() { return mEditor; }
    // The widgets of the interface file, for tests; null before the window loads.
    Ui::KRCustomTemplateWindowController* ui() const { return mUi.get(); }
    const std::shared_ptr<KRTrackingView>& editAreaView() const { return mEditAreaView; }
    const std::shared_ptr<KRSelectAreaView>& selectAreaView() const { return mSelectAreaView; }

    // ---------------------------------------------------------------- Actions
    void addPhotoFrameDidClick();
    void duplicatePhotoFrameDidClick();
    void rotatePhotoFrameDidClick();
    void deleteDidClick();
    void saveButtonDidClick();
    void cancelButtonDidClick();
    void paperSizeDidChange();
    // The value of a millimetre field, by its identifier.
    void stepperChangeValue(KRNumberStepper& stepper, double value);
    // A key press or release; true when it was used.
    bool keyDown(const QKeyEvent& event);
    bool keyUp(const QKeyEvent& event);

    // ---------------------------------------------------------------- Delegate answers
    void objectDidSelect(const std::shared_ptr<KRObject>& object) override;
    void objectDidDeselect(const std::shared_ptr<KRObject>& object) override;
    void objectDidAllDeselect() override;
    void objectDidUpdate() override;
    // The topmost slot under point (window coordinates), tested against its frame turned about
    // the frame's origin.
    std::shared_ptr<KRObject> topObjectOfPoint(const QPointF& point) override;
    std::shared_ptr<ViewNode> topViewOfPoint(const QPointF& point) override;
    // A release on the empty area clears the selection.
    void trackingViewReceivedEvent(const ViewEvent& event, quint64 type) override;

protected:
    void setupWindow(QDialog* window) override;
    void windowDidLoad() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showModalSheet(const std::function<void(KRModalResponse)>& handler);
    void initPaperSize();
    void initDetails();
    void limitDetails(const QRectF& detail);
    static QString rangeText(const KRNumberStepper& stepper);
    bool refusesKey(KRNumberField& field, const QKeyEvent& event) const;
    void updateDetails();
    void updateEditControls();
    void updateControls();
    void updateObjectInfo();
    void updateObjectSelectionChanges();
    // The area was resized: the paper refits, the handles follow.
    void editAreaDidResize();
    QList<KRNumberStepper*> steppers() const;
    // Gives the shared operations back to whoever held them before the sheet.
    void releaseOperations();

    std::unique_ptr<Ui::KRCustomTemplateWindowController> mUi;
    KRCustomTemplateEditor mEditor;
    bool mIsUpdating = false;
    bool mHoldsOperations = false;
    KRObjectOperationDelegate* mPreviousObjectDelegate = nullptr;
    KREditOperationDelegate* mPreviousEditDelegate = nullptr;
    std::shared_ptr<KRTrackingView> mEditAreaView;
    std::shared_ptr<KROverEditAreaView> mOverEditView;
    std::shared_ptr<KRSelectAreaView> mSelectAreaView;
};
