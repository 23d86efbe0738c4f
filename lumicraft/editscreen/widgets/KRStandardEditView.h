#pragma once

#include "KRInspectorOperations.h"

#include <QWidget>

#include <map>
#include <span>
#include <utility>

class QGridLayout;
class KRMultiLineTextButton;
class KRNumberStepper;

// The part of an inspector that works on any selection: seven quick-edit buttons, six alignment
// buttons, the apply-to-all-photos button for a frame photo, and
// the width, height, x and y of one object in millimetres (sent in print units) and its angle in
// degrees. It reads the selection's limits and which groups it shows when built, refreshes its
// values on objectDidUpdate(), and never edits while it writes values into its own fields.
// Main thread only.
class KRStandardEditView : public QWidget, public KRInspectorReplyDelegate
{
    Q_OBJECT
public:
    // Heights of the alignment and apply-to-all groups while shown.
    static constexpr int alignViewHeight = 115;
    static constexpr int photoEasyEditHeight = 60;

    explicit KRStandardEditView(QWidget* parent = nullptr);
    ~KRStandardEditView() override;

    // Refreshes the buttons' enabled states and the fields.
    void objectDidUpdate() override;
    // A quick-edit or alignment button's command, then the change reported.
    void easyEditButtonDidClick(KREasyEditType type);
    void alignButtonDidClick(KRAlignType type);
    // A field's new value; ignored while the panel fills its fields or nothing is selected.
    void stepperChangeValue(KRNumberStepper* stepper, double value);
    void applyAllPhotosButtonDidClick();

    KRNumberStepper* widthNumber() const { return mWidthNumber; }
    KRNumberStepper* heightNumber() const { return mHeightNumber; }
    KRNumberStepper* xNumber() const { return mXNumber; }
    KRNumberStepper* yNumber() const { return mYNumber; }
    KRNumberStepper* angleNumber() const { return mAngleNumber; }
    QWidget* alignView() const { return mAlignView; }
    QWidget* photoEasyEditView() const { return mPhotoEasyEditView; }
    KRMultiLineTextButton* easyEditButton(KREasyEditType type) const;
    KRMultiLineTextButton* alignButton(KRAlignType type) const;

private:
    KRMultiLineTextButton* addButton(QGridLayout* grid, int index, const QString& key);
    // Lays out a group's buttons in order, each running its kind's command when clicked.
    template<typename Kind>
    std::map<Kind, KRMultiLineTextButton*> addButtons(QGridLayout* grid, std::span<const std::pair<Kind, const char*>> items,
                                                      void (KRStandardEditView::*didClick)(Kind));
    KRNumberStepper* addNumberField(QGridLayout* grid, int row, const QString& identifier, const QString& key,
                                    const QString& unitKey);
    void updateStandardEditControls();
    void updateDetailControls();

    std::map<KREasyEditType, KRMultiLineTextButton*> mEasyEditButtons;
    std::map<KRAlignType, KRMultiLineTextButton*> mAlignButtons;
    QWidget* mAlignView = nullptr;
    QWidget* mPhotoEasyEditView = nullptr;
    KRNumberStepper* mWidthNumber = nullptr;
    KRNumberStepper* mHeightNumber = nullptr;
    KRNumberStepper* mXNumber = nullptr;
    KRNumberStepper* mYNumber = nullptr;
    KRNumberStepper* mAngleNumber = nullptr;
    bool mIsUpdating = false;
};
