#pragma once

#include "KRContinuousEditRecord.h"
#include "KRObjectEditViewBaseController.h"
#include "KRTextAlignment.h"
#include "KRTextDirection.h"

#include <memory>

class QPushButton;
class QToolButton;
class KRAddressFontPopupButton;
class KRAdjustSlider;
class KRAngleStepper;
class KRColorPaletteButton;
class KRFontPopupButton;
class KRNumberStepper;
class KRStandardEditView;
class KRTextObject;

// The inspector of a selected text or address text: the standard edit panel on its first tab and,
// on the second, font, size, colour, bold, italic, underline, outline, shadow (blur, offset, angle,
// colour), alignment, writing direction, arch (disc labels only) and character and line spacing.
// Every change is one undo record, of type 13 for an address text and 7 for any other text. An
// address text offers only the address fonts. With no text selected the controls show a default
// text and changes touch nothing on the page. Main thread only.
class KRTextEditViewController : public KRObjectEditViewBaseController
{
    Q_OBJECT
public:
    // Tab objects.
    static constexpr int standardEditTab = 1;
    static constexpr int textSettingTab = 4;
    // Height of the shadow group while the text has a shadow.
    static constexpr int shadowViewHeight = 80;

    explicit KRTextEditViewController(QWidget* parent = nullptr);
    ~KRTextEditViewController() override;

    void loadView() override;
    QList<std::shared_ptr<KRBaseCollectionViewItemSet>> categoryList() const override;
    void didChangeTab(const std::shared_ptr<KRBaseCollectionViewItemSet>& tab) override;
    void updateViewStatus() override;

    // The text edited: the selection's first object when it is a text, else a default text that
    // belongs to no page.
    std::shared_ptr<KRTextObject> selectedTextObject() const { return mTextObject; }
    // 13 for an address text, 7 for any other text.
    KRUndoRecordType undoRedoType() const;

    // ---- Control actions (each one undo record)
    void fontDidChange(QObject* sender);
    void textColorDidChange();
    void boldButtonDidClick();
    void italicButtonDidClick();
    void underlineButtonDidClick();
    void borderColorButtonDidClick();
    void shadowButtonDidClick();
    void shadowColorDidChange();
    // The buttons' tags from the left: 0 left (top), 1 centre, 2 right (bottom).
    void aliginmentButtonDidClick(int tag);
    void directionButtonDidClick(KRTextDirection direction);
    void archDidSelected();
    void resetDidClick();

    // ---- Reports of the continuous controls
    void sliderDidStartChange(KRAdjustSlider* slider);
    void sliderChangeValue(KRAdjustSlider* slider, double value);
    void sliderChangeEnd(KRAdjustSlider* slider);
    void stepperDidStartChange();
    void stepperChangeValue(double value);
    void stepperChangeEnd();
    void angleStepperChangeValue(double value);

    // ---- Controls
    KRStandardEditView* standardEditView() const { return mStandardEditView; }
    QWidget* textEditView() const { return mTextEditView; }
    KRFontPopupButton* fontPopupButton() const { return mFontPopupButton; }
    KRAddressFontPopupButton* fontAddressPopupButton() const { return mFontAddressPopupButton; }
    KRNumberStepper* fontSizeStepper() const { return mFontSizeStepper; }
    KRColorPaletteButton* textColorPalette() const { return mTextColorPalette; }
    QToolButton* boldButton() const { return mBoldButton; }
    QToolButton* italicButton() const { return mItalicButton; }
    QToolButton* underlineButton() const { return mUnderlineButton; }
    KRColorPaletteButton* borderColorButton() const { return mBorderColorButton; }
    QToolButton* shadowButton() const { return mShadowButton; }
    KRAdjustSlider* shadowBlur() const { return mShadowBlur; }
    KRAdjustSlider* shadowOffset() const { return mShadowOffset; }
    KRAngleStepper* shadowAngle() const { return mShadowAngle; }
    KRColorPaletteButton* shadowColorButton() const { return mShadowColorButton; }
    // Alignment buttons by tag 0, 1, 2.
    QToolButton* alignmentButton(int tag) const;
    QToolButton* horizontalButton() const { return mHorizontalButton; }
    QToolButton* verticalButton() const { return mVerticalButton; }
    QToolButton* archButton() const { return mArchButton; }
    KRAdjustSlider* characterSpacingSlider() const { return mCharacterSpacingSlider; }
    KRAdjustSlider* lineSpacingSlider() const { return mLineSpacingSlider; }
    QWidget* textPropertyView() const { return mTextPropertyView; }
    QWidget* shadowEditView() const { return mShadowEditView; }
    QWidget* textStyleView() const { return mTextStyleView; }
    QWidget* textSpaceView() const { return mTextSpaceView; }
    QWidget* textSpaceResetView() const { return mTextSpaceResetView; }

private:
    void buildControls();
    void buildStyleView();
    void buildShadowView();
    void buildSpaceViews();
    void initControls();
    void updateEditStatus();
    void updateTextAliginment(KRTextAlignment alignment, KRTextDirection direction);
    void updateTextObject();
    // One discrete change inside one undo record, then the text redrawn.
    void recordTextEditing(const std::function<bool()>& change);
    void addTextEditOption(uint8_t bit);
    bool isAddressText() const;

    std::shared_ptr<KRTextObject> mTextObject;
    bool mIsUpdating = false;
    KRContinuousEditRecord mContinuousEdit;

    KRStandardEditView* mStandardEditView = nullptr;
    QWidget* mTextEditView = nullptr;
    KRFontPopupButton* mFontPopupButton = nullptr;
    KRAddressFontPopupButton* mFontAddressPopupButton = nullptr;
    KRNumberStepper* mFontSizeStepper = nullptr;
    KRColorPaletteButton* mTextColorPalette = nullptr;
    QToolButton* mBoldButton = nullptr;
    QToolButton* mItalicButton = nullptr;
    QToolButton* mUnderlineButton = nullptr;
    KRColorPaletteButton* mBorderColorButton = nullptr;
    QToolButton* mShadowButton = nullptr;
    KRAdjustSlider* mShadowBlur = nullptr;
    KRAdjustSlider* mShadowOffset = nullptr;
    KRAngleStepper* mShadowAngle = nullptr;
    KRColorPaletteButton* mShadowColorButton = nullptr;
    QToolButton* mLeftAliginButton = nullptr;
    QToolButton* mCenterAliginButton = nullptr;
    QToolButton* mRightAliginButton = nullptr;
    QToolButton* mHorizontalButton = nullptr;
    QToolButton* mVerticalButton = nullptr;
    QToolButton* mArchButton = nullptr;
    KRAdjustSlider* mCharacterSpacingSlider = nullptr;
    KRAdjustSlider* mLineSpacingSlider = nullptr;
    QPushButton* mResetButton = nullptr;
    QWidget* mTextPropertyView = nullptr;
    QWidget* mShadowEditView = nullptr;
    QWidget* mTextStyleView = nullptr;
    QWidget* mTextSpaceView = nullptr;
    QWidget* mTextSpaceResetView = nullptr;
};
