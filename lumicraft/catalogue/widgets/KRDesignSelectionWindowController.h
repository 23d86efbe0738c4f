#pragma once

#include "KRBasePageViewControllerDelegate.h"
#include "KRBaseWindowController.h"
#include "KRDesignSelectionServices.h"

#include <memory>

class KRDesignSelectionPageViewController;
namespace Ui {
class KRDesignSelectionWindowController;
}

// The sheet with which the edit page adds a page made from another design of the current purpose:
// a design page in select mode 1 (only the designs in the paper size already chosen), a zoom slider
// and OK. OK makes sure the chosen design's file is on disk and makes it the navigation state's
// selected design before handing it back. A pinch, or the wheel with Ctrl held, zooms the
// thumbnails within the slider's range. Main thread only.
class KRDesignSelectionWindowController : public KRBaseWindowController, private KRBasePageViewControllerDelegate
{
    Q_OBJECT

public:
    explicit KRDesignSelectionWindowController(QObject* parent = nullptr);
    ~KRDesignSelectionWindowController() override;

    void showDesignSelection(const KRDesignSelectionServices::Completion& completion);
    void okButtonDidClick();
    void cancelButtonDidClick();
    // The OK button is enabled exactly while a design is selected.
    void updateControls();
    // Adds the magnification to the page's scale, within the slider's limits.
    void pageMagnify(double magnification);
    void itemSliderChangeScale(double scale);

    KRDesignSelectionPageViewController* designSelectionPageController() const { return mDesignSelectionPageController; }
    Ui::KRDesignSelectionWindowController* ui() const { return mUi.get(); }

protected:
    void setupWindow(QDialog* window) override;
    void windowDidLoad() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void didChangeStatus() override { updateControls(); }
    void didChangeViewScale(double scale) override;
    void pageMagnifyWithEvent(const QNativeGestureEvent& event) override;

    std::unique_ptr<Ui::KRDesignSelectionWindowController> mUi;
    // Owned by its host view in the window.
    KRDesignSelectionPageViewController* mDesignSelectionPageController = nullptr;
};
