#pragma once

#include "KRContinuousEditRecord.h"
#include "KRObjectEditViewBaseController.h"

#include <memory>

class QComboBox;
class KRAdjustSlider;
class KRColorPaletteButton;
class KRNumberStepper;
class KRShapeObject;
class KRStandardEditView;

// The inspector of a selected shape: the standard edit panel, and the format: outline (none,
// solid, square dots, round dots), its width and colour, fill on or off, fill colour and fill
// transparency; a line has no fill. A width that would push the shape out of its area is refused
// and the old width comes back. Every change is one undo record of type 8. With no shape selected
// the controls show a default shape and changes touch nothing on the page. Main thread only.
class KRShapeEditViewController : public KRObjectEditViewBaseController
{
    Q_OBJECT
public:
    // Tab objects.
    static constexpr int standardEditTab = 1;
    static constexpr int shapeFormatTab = 5;
    // Heights of the width-and-colour group and the transparency slider while shown.
    static constexpr int linePropertyViewHeight = 45;
    static constexpr int transparencySliderHeight = 58;

    explicit KRShapeEditViewController(QWidget* parent = nullptr);
    ~KRShapeEditViewController() override;

    void loadView() override;
    QList<std::shared_ptr<KRBaseCollectionViewItemSet>> categoryList() const override;
    void didChangeTab(const std::shared_ptr<KRBaseCollectionViewItemSet>& tab) override;
    void updateViewStatus() override;

    // The shape edited: the selection's first object when it is a shape, else a default shape that
    // belongs to no page.
    std::shared_ptr<KRShapeObject> selectedShapeObject() const { return mShape; }

    // ---- Control actions (each one undo record)
    void lineTypeDidChange(int index);
    void fillTypeDidChange(int index);
    void lineColorDidChange();
    void fillColorDidChange();

    // ---- Reports of the width stepper and the transparency slider
    void stepperDidStartChange();
    void stepperChangeValue(double value);
    void stepperChangeEnd();
    void sliderDidStartChange();
    void sliderChangeValue(double value);
    void sliderChangeEnd();

    // ---- Controls
    KRStandardEditView* standardEditView() const { return mStandardEditView; }
    QWidget* shapeEditView() const { return mShapeEditView; }
    QComboBox* lineTypePopup() const { return mLineTypePopup; }
    QWidget* linePropertyView() const { return mLinePropertyView; }
    KRNumberStepper* lineWidthStepper() const { return mLineWidthStepper; }
    KRColorPaletteButton* lineColorButton() const { return mLineColorButton; }
    QWidget* fillView() const { return mFillView; }
    QComboBox* fillTypePopup() const { return mFillTypePopup; }
    KRColorPaletteButton* fillColorButton() const { return mFillColorButton; }
    KRAdjustSlider* transparencySlider() const { return mTransparencySlider; }

private:
    void buildControls();
    void initControls();
    void updateControls();
    void updateViewConfiguration();
    // The shape redrawn after a change, the page told, the layout updated.
    void objectDidEdit();
    void recordShapeEditing(const std::function<void()>& change);

    std::shared_ptr<KRShapeObject> mShape;
    bool mIsUpdating = false;
    KRContinuousEditRecord mContinuousEdit;

    KRStandardEditView* mStandardEditView = nullptr;
    QWidget* mShapeEditView = nullptr;
    QComboBox* mLineTypePopup = nullptr;
    QWidget* mLinePropertyView = nullptr;
    KRNumberStepper* mLineWidthStepper = nullptr;
    KRColorPaletteButton* mLineColorButton = nullptr;
    QWidget* mFillView = nullptr;
    QComboBox* mFillTypePopup = nullptr;
    KRColorPaletteButton* mFillColorButton = nullptr;
    KRAdjustSlider* mTransparencySlider = nullptr;
};
