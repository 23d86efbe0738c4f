#pragma once

#include "KRNumberControllerView.h"

class QLabel;
class QToolButton;
class KRNumberField;
class KRSlider;

// Title, slider, down and up buttons, entry field and range label for a length in millimetres.
// The buttons move to the neighbouring multiple of the increment; changeValue() follows every
// change of the value.
// Its inner views come from the interface file named after its class.
class KRMillimeterSlider : public KRNumberControllerView
{
    Q_OBJECT
    Q_PROPERTY(QString localizable READ localizable WRITE setLocalizable)

public:
    explicit KRMillimeterSlider(QWidget* parent = nullptr);

    QString localizable() const { return mLocalizable; }
    void setLocalizable(const QString& key) { mLocalizable = key; }

    KRSlider* slider() const { return mSlider; }
    QToolButton* upButton() const { return mUpButton; }
    QToolButton* downButton() const { return mDownButton; }
    KRNumberField* fieldValue() const { return mFieldValue; }
    QLabel* labelRange() const { return mLabelRange; }

    void awakeFromNib() override;
    void setValue(double value) override;
    // One step up or down from the slider's value, as the buttons do.
    void buttonActionUP();
    void buttonActionDown();

signals:
    void changeValue(double value);

protected:
    void valueDidUpdate() override;

private:
    void updateControls();

    QLabel* mLabelTitle = nullptr;
    KRSlider* mSlider = nullptr;
    QToolButton* mDownButton = nullptr;
    QToolButton* mUpButton = nullptr;
    KRNumberField* mFieldValue = nullptr;
    QLabel* mLabelRange = nullptr;
    QString mLocalizable;
};
