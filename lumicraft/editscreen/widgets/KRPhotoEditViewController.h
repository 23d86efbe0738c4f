#pragma once

#include "KRContinuousEditRecord.h"
#include "KRObjectEditViewBaseController.h"

#include <memory>

class QButtonGroup;
class QComboBox;
class QPushButton;
class KRAdjustSlider;
class KRPhotoObject;
class KRStandardEditView;

// The inspector of a selected photo (in a frame or placed freely): the standard edit panel, the
// automatic colour correction (on or off, mode, level, brightness, contrast, saturation, sharpness,
// reset) on a tab shown only when the photo allows colour adjustment, and the effects
// (transparency, blur, reset); a free image also offers trimming and replacing. Every change is one
// undo record of type 9. With no photo selected the controls show a default photo and changes
// touch nothing on the page. Main thread only.
class KRPhotoEditViewController : public KRObjectEditViewBaseController
{
    Q_OBJECT
public:
    // Tab objects.
    static constexpr int standardEditTab = 1;
    static constexpr int colorCorrectionTab = 2;
    static constexpr int effectTab = 3;
    // Height of the correction values while automatic correction is on.
    static constexpr int correctionValueViewHeight = 345;
    // The correction mode that hides the level (backlight correction).
    static constexpr qint64 backlightMode = 6;

    explicit KRPhotoEditViewController(QWidget* parent = nullptr);
    ~KRPhotoEditViewController() override;

    void loadView() override;
    QList<std::shared_ptr<KRBaseCollectionViewItemSet>> categoryList() const override;
    void didChangeTab(const std::shared_ptr<KRBaseCollectionViewItemSet>& tab) override;
    void updateViewStatus() override;

    // The photo edited: the selection's first object when it is a photo, else a default photo that
    // belongs to no page.
    std::shared_ptr<KRPhotoObject> selectedObject() const { return mPhoto; }

    // ---- Control actions (each one undo record)
    // Row 0 switches automatic correction off, row 1 on.
    void autoCorrectionDidChange(int row);
    void adjustModeDidSelect(int index);
    void correctionResetDidClick();
    void effectResetDidClick();
    void trimmingDidClick();
    void photoReplaceDidClick();

    // ---- Reports of the sliders
    void sliderDidStartChange(KRAdjustSlider* slider);
    void sliderChangeValue(KRAdjustSlider* slider, double value);
    void sliderChangeEnd(KRAdjustSlider* slider);

    // ---- Controls
    KRStandardEditView* standardEditView() const { return mStandardEditView; }
    QWidget* colorAdjustView() const { return mColorAdjustView; }
    QWidget* effectView() const { return mEffectView; }
    QButtonGroup* autoCorrectionRadio() const { return mAutoCorrectionRadio; }
    QWidget* correctionValueView() const { return mCorrectionValueView; }
    QComboBox* adjustModePopup() const { return mAdjustModePopup; }
    KRAdjustSlider* levelSlider() const { return mLevelSlider; }
    KRAdjustSlider* brightnessSlider() const { return mBrightnessSlider; }
    KRAdjustSlider* contrastSlider() const { return mContrastSlider; }
    KRAdjustSlider* saturationSlider() const { return mSaturationSlider; }
    KRAdjustSlider* sharpnessSlider() const { return mSharpnessSlider; }
    KRAdjustSlider* transparencySlider() const { return mTransparencySlider; }
    KRAdjustSlider* blurSlider() const { return mBlurSlider; }
    QPushButton* correctionResetButton() const { return mCorrectionResetButton; }
    QPushButton* effectResetButton() const { return mEffectResetButton; }
    QWidget* trimmingView() const { return mTrimmingView; }
    QWidget* photoReplaceView() const { return mPhotoReplaceView; }

private:
    void buildControls();
    void buildCorrectionView();
    void buildEffectView();
    void initControls();
    void updateControles();
    void updateViewConfiguration();
    void colorAdjustDidChange();
    void effectDidChange();
    void recordPhotoEditing(const std::function<void()>& change);
    static void addPhotoEditOption(uint8_t bit);
    KRAdjustSlider* addSlider(QWidget* parent, const QString& titleKey, double minimum, double maximum);

    std::shared_ptr<KRPhotoObject> mPhoto;
    bool mIsUpdating = false;
    KRContinuousEditRecord mContinuousEdit;

    KRStandardEditView* mStandardEditView = nullptr;
    QWidget* mColorAdjustView = nullptr;
    QWidget* mEffectView = nullptr;
    QButtonGroup* mAutoCorrectionRadio = nullptr;
    QWidget* mCorrectionValueView = nullptr;
    QComboBox* mAdjustModePopup = nullptr;
    KRAdjustSlider* mLevelSlider = nullptr;
    KRAdjustSlider* mBrightnessSlider = nullptr;
    KRAdjustSlider* mContrastSlider = nullptr;
    KRAdjustSlider* mSaturationSlider = nullptr;
    KRAdjustSlider* mSharpnessSlider = nullptr;
    KRAdjustSlider* mTransparencySlider = nullptr;
    KRAdjustSlider* mBlurSlider = nullptr;
    QPushButton* mCorrectionResetButton = nullptr;
    QPushButton* mEffectResetButton = nullptr;
    QWidget* mTrimmingView = nullptr;
    QWidget* mPhotoReplaceView = nullptr;
};
