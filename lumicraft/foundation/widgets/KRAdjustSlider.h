#pragma once

#include "KRNumberControllerView.h"

class QLabel;
class KRButton;
class KRSlider;

// Title, slider and optional down and up buttons for the photo, text and shape adjustments.
// changeValue() follows every setValue(), also one that keeps the value; didStartChange() and
// changeEnd() bracket a drag or a button press.
// Its inner views come from the interface file named after its class.
class KRAdjustSlider : public KRNumberControllerView
{
    Q_OBJECT
    Q_PROPERTY(QString titleLocalizable READ titleLocalizable WRITE setTitleLocalizable)
    Q_PROPERTY(bool stepButtonHidden READ stepButtonHidden WRITE setStepButtonHidden)

public:
    explicit KRAdjustSlider(QWidget* parent = nullptr);

    QString titleLocalizable() const { return mTitleLocalizable; }
    void setTitleLocalizable(const QString& key) { mTitleLocalizable = key; }
    // The buttons take no width.
    bool stepButtonHidden() const { return mStepButtonHidden; }
    void setStepButtonHidden(bool hidden) { mStepButtonHidden = hidden; }
    // Disabled, the slider and both buttons are disabled whatever the value.
    bool controlsEnabled() const { return mControlsEnabled; }
    void setControlsEnabled(bool enabled);

    KRSlider* slider() const { return mSlider; }
    KRButton* upButton() const { return mUpButton; }
    KRButton* downButton() const { return mDownButton; }

    void awakeFromNib() override;
    void setValue(double value) override;
    // The slider's value plus or minus the increment.
    void upDidClick();
    void downDidClick();

signals:
    void changeValue(double value);
    void didStartChange();
    void changeEnd();

protected:
    void valueDidUpdate() override;

private:
    void updateControls();

    QLabel* mTitleLabel = nullptr;
    KRSlider* mSlider = nullptr;
    KRButton* mDownButton = nullptr;
    KRButton* mUpButton = nullptr;
    QString mTitleLocalizable;
    bool mStepButtonHidden = false;
    bool mControlsEnabled = true;
};
