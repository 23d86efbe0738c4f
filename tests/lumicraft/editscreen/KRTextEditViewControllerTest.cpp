/*
 * Drives the text inspector through its buttons, sliders, fields and handlers, and compares the
 * edited text object, the state of the controls and the undo history after the actions. Tests get
 * their panel from openText, which wraps one text and a template function and selects the text
 * tab. The font list and the edit tracker are shared singletons, so the fixture fills the list
 * before a test and empties it afterwards. Undo expectations are exact lists or counts, which
 * means an extra record fails a test just as a lost one does.
 */
#include "KRTextEditViewController.h"

#include "KRAddressFontPopupButton.h"
#include "KRAddressTextObject.h"
#include "KRAdjustSlider.h"
#include "KRFontData.h"
#include "KRFontPopupButton.h"
#include "KRLocalization.h"
#include "KRNumberField.h"
#include "KRNumberStepper.h"
#include "KRStepper.h"
#include "KRTemplateInfo.h"
#include "KRTextObject.h"
#include "ObjectInspectorTestSupport.h"

#include <QToolButton>

namespace {

// Adds two known fonts to the base inspector fixture, so the font popup has a current entry and a
// second one to change to.
class KRTextEditViewControllerTest : public ObjectInspectorTest
{
protected:
    void SetUp() override
    {
        ObjectInspectorTest::SetUp();
        KRFontList::shared().setFonts({KRFontData(QStringLiteral("DejaVu Sans")), KRFontData(QStringLiteral("DejaVu Serif"))});
    }
    void TearDown() override
    {
        ObjectInspectorTest::TearDown();
        // The list outlives the test, so it is emptied here; otherwise these two fonts would still
        // be present for later tests in the same process.
        KRFontList::shared().setFonts({});
    }

    // The template function reaches the panel only through the fresh template info. It matters for
    // the arch button, which is hidden for card and shown for discLabel.
    KRTextEditViewController* openText(const std::shared_ptr<KRTextObject>& text,
                                       KRTemplateFunction function = KRTemplateFunction::card)
    {
        auto info = std::make_shared<KRTemplateInfo>();
        info->setFunction(function);
        auto* inspector = open<KRTextEditViewController>(KRInspectorType::textEdit, {text}, info);
        selectTab(KRTextEditViewController::textSettingTab);
        return inspector;
    }

    // The font has to be one of those from SetUp, or the popup would have no entry matching the
    // text.
    static std::shared_ptr<KRTextObject> text()
    {
        auto made = std::make_shared<KRTextObject>();
        made->setTextValue(QStringLiteral("Summer"));
        made->setFontName(QStringLiteral("DejaVu Sans"));
        return made;
    }
};

}  // namespace

TEST_F(KRTextEditViewControllerTest, anAddressTextOffersOnlyTheAddressFontsAndRecordsType13)
{
    struct Case
    {
        const char* name;
        std::shared_ptr<KRTextObject> object;
        bool address;
        KRUndoRecordType undoType;
    };
    // Both rows go through the same steps; they differ in which font popup is shown, whether the
    // style groups appear and which record type an alignment change leaves.
    const QList<Case> cases = {
        {"text", text(), false, KRUndoRecordType::textProperty},
        {"address text", std::make_shared<KRAddressTextObject>(), true, KRUndoRecordType::addressText},
    };
    for (const Case& c : cases) {
        // Both cases share one undo history. A reservation left from the previous round is dropped
        // and the current size noted, so the second case counts only its own record.
        undo->cancelReserveUndoRecord();
        const qsizetype before = undo->undoHistory().size();
        KRTextEditViewController* inspector = openText(c.object);
        ASSERT_NE(inspector, nullptr) << c.name;
        EXPECT_EQ(tabTitles(), (QStringList{"1", "4"})) << c.name;
        EXPECT_EQ(inspector->fontAddressPopupButton()->isVisibleTo(inspector), c.address) << c.name;
        EXPECT_EQ(inspector->fontPopupButton()->isVisibleTo(inspector), !c.address) << c.name;
        // The shadow group is in the list but expected hidden in both cases, because the last
        // condition is false for it: the plain text has its shadow off, and the address text shows
        // none of these groups.
        for (QWidget* group : {inspector->textPropertyView(), inspector->shadowEditView(), inspector->textStyleView(),
                               inspector->textSpaceView(), inspector->textSpaceResetView()})
            EXPECT_EQ(group->isVisibleTo(inspector), !c.address && group != inspector->shadowEditView()) << c.name;
        // Calls the handler directly with index 2, the right alignment. Both kinds of text take
        // the value, and each must add exactly one record.
        inspector->aliginmentButtonDidClick(2);
        EXPECT_EQ(c.object->alignment(), KRTextAlignment::right) << c.name;
        ASSERT_EQ(undo->undoHistory().size(), before + 1) << c.name;
        EXPECT_EQ(undo->undoHistory().last().type, c.undoType) << c.name;
    }
}

TEST_F(KRTextEditViewControllerTest, archOnClearsUnderlineAndLineSpacingAndDisablesBoth)
{
    EXPECT_FALSE(openText(text(), KRTemplateFunction::card)->archButton()->isVisibleTo(host.inspector()));

    auto arched = text();
    // Underline on and a spacing of 30 give the arch switch something to clear; with default
    // values the checks after the click would prove nothing.
    arched->setIsUnderline(true);
    arched->setLineSpacing(30);
    KRTextEditViewController* inspector = openText(arched, KRTemplateFunction::discLabel);
    ASSERT_TRUE(inspector->archButton()->isVisibleTo(inspector));
    EXPECT_TRUE(inspector->underlineButton()->isEnabled());
    EXPECT_EQ(inspector->lineSpacingSlider()->value(), 30);

    // One click has to change the model and the controls together: spacing goes from 30 to 0 in
    // the text and on the slider, and underline is both unchecked and disabled.
    inspector->archButton()->click();
    EXPECT_TRUE(arched->isArch());
    EXPECT_FALSE(arched->isUnderline());
    EXPECT_EQ(arched->lineSpacing(), 0);
    EXPECT_FALSE(inspector->underlineButton()->isChecked());
    EXPECT_FALSE(inspector->underlineButton()->isEnabled());
    EXPECT_FALSE(inspector->lineSpacingSlider()->isEnabled());
    EXPECT_EQ(inspector->lineSpacingSlider()->value(), 0);
    EXPECT_EQ(KREditTracker::tracker().textEditOption(), 4);

    inspector->archButton()->click();
    EXPECT_FALSE(arched->isArch());
    EXPECT_TRUE(inspector->underlineButton()->isEnabled());
    EXPECT_TRUE(inspector->lineSpacingSlider()->isEnabled());
    // Two clicks give two records. Clearing the underline and the line spacing belongs to the
    // record of the first click and must not add its own.
    EXPECT_EQ(undoTypes(), (QList<KRUndoRecordType>{KRUndoRecordType::textProperty, KRUndoRecordType::textProperty}));
}

TEST_F(KRTextEditViewControllerTest, verticalWritingTurnsTheAlignmentButtonsAndDisablesUnderline)
{
    auto written = text();
    KRTextEditViewController* inspector = openText(written);
    // QIcon has no equality operator, so the icons are compared as rendered images: different
    // while the text is vertical, identical again after returning to horizontal.
    const QImage horizontalLeft = inspector->alignmentButton(0)->icon().pixmap(20, 20).toImage();
    EXPECT_EQ(inspector->alignmentButton(0)->toolTip(), KRLocalizedString(QStringLiteral("tips_left_align")));
    EXPECT_EQ(inspector->alignmentButton(2)->toolTip(), KRLocalizedString(QStringLiteral("tips_right_align")));
    EXPECT_TRUE(inspector->alignmentButton(0)->isChecked());

    inspector->verticalButton()->click();
    EXPECT_EQ(written->direction(), KRTextDirection::vertical);
    EXPECT_EQ(KREditTracker::tracker().textEditOption(), 2);
    EXPECT_TRUE(inspector->verticalButton()->isChecked());
    EXPECT_FALSE(inspector->horizontalButton()->isChecked());
    // The buttons keep their index and their model value; only the tooltip and icon change. Button
    // 0 turns from left to top, and button 2 from right to bottom.
    EXPECT_EQ(inspector->alignmentButton(0)->toolTip(), KRLocalizedString(QStringLiteral("tips_top_align")));
    EXPECT_EQ(inspector->alignmentButton(2)->toolTip(), KRLocalizedString(QStringLiteral("tips_bottom_align")));
    EXPECT_NE(inspector->alignmentButton(0)->icon().pixmap(20, 20).toImage(), horizontalLeft);
    EXPECT_FALSE(inspector->underlineButton()->isEnabled());

    // The bottom button sets the model's right alignment.
    inspector->alignmentButton(2)->click();
    EXPECT_EQ(written->alignment(), KRTextAlignment::right);
    EXPECT_TRUE(inspector->alignmentButton(2)->isChecked());
    EXPECT_FALSE(inspector->alignmentButton(0)->isChecked());
    inspector->alignmentButton(1)->click();
    EXPECT_EQ(written->alignment(), KRTextAlignment::center);

    inspector->horizontalButton()->click();
    EXPECT_EQ(inspector->alignmentButton(0)->icon().pixmap(20, 20).toImage(), horizontalLeft);
    EXPECT_TRUE(inspector->underlineButton()->isEnabled());
    // Four records for four changes: vertical, bottom, centre and horizontal.
    EXPECT_EQ(undoTypes(),
              (QList<KRUndoRecordType>{KRUndoRecordType::textProperty, KRUndoRecordType::textProperty,
                                       KRUndoRecordType::textProperty, KRUndoRecordType::textProperty}));
}

TEST_F(KRTextEditViewControllerTest, choosingTheCurrentFontRecordsNothing)
{
    auto written = text();
    KRTextEditViewController* inspector = openText(written);
    KRFontPopupButton* fonts = inspector->fontPopupButton();
    ASSERT_EQ(fonts->currentData().toString(), QStringLiteral("DejaVu Sans"));

    // The popup still stands on the text's own font, so the handler must neither add a record nor
    // leave one reserved.
    inspector->fontDidChange(fonts);
    EXPECT_TRUE(undo->undoHistory().isEmpty());
    EXPECT_FALSE(undo->hasReservedRecord());

    fonts->setCurrentIndex(fonts->findData(QStringLiteral("DejaVu Serif")));
    // The handler is called by hand after the index is set. The single record expected below also
    // shows that setting the index adds none by itself.
    inspector->fontDidChange(fonts);
    EXPECT_EQ(written->fontName(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(undoTypes(), QList<KRUndoRecordType>{KRUndoRecordType::textProperty});
    EXPECT_TRUE(operations->calls.contains(QStringLiteral("changed")));
}

TEST_F(KRTextEditViewControllerTest, theFontListArrivingLaterShowsTheTextsFont)
{
    KRFontList::shared().setFonts({});
    auto written = text();
    // Serif is the second font in the list that arrives later, so a popup that merely fell back to
    // its first entry would fail.
    written->setFontName(QStringLiteral("DejaVu Serif"));
    KRTextEditViewController* inspector = openText(written);
    EXPECT_EQ(inspector->fontPopupButton()->count(), 0);
    // The panel is already open and has to refill its popup by itself. Selecting the text's font
    // there is no user edit, hence the empty history.
    KRFontList::shared().setFonts({KRFontData(QStringLiteral("DejaVu Sans")), KRFontData(QStringLiteral("DejaVu Serif"))});
    EXPECT_EQ(inspector->fontPopupButton()->currentData().toString(), QStringLiteral("DejaVu Serif"));
    EXPECT_TRUE(undo->undoHistory().isEmpty());
}

TEST_F(KRTextEditViewControllerTest, aTypedSizeAboveTheLimitStores192)
{
    auto written = text();
    KRTextEditViewController* inspector = openText(written);
    KRNumberField* field = inspector->fontSizeStepper()->valueText();
    field->setText(QStringLiteral("200"));
    // Return commits the typed 200, which is brought down to 192 in both the text and the stepper,
    // with one record for the whole entry.
    keyClick(field, Qt::Key_Return);
    EXPECT_EQ(written->size(), 192);
    EXPECT_EQ(inspector->fontSizeStepper()->value(), 192);
    EXPECT_EQ(undoTypes(), QList<KRUndoRecordType>{KRUndoRecordType::textProperty});

    // At the limit, a press of the up arrow reports no value: no record.
    clickUpArrow(inspector->fontSizeStepper()->stepper());
    EXPECT_EQ(undoTypes(), QList<KRUndoRecordType>{KRUndoRecordType::textProperty});
    EXPECT_FALSE(undo->hasReservedRecord());
    EXPECT_EQ(written->size(), 192);
}

TEST_F(KRTextEditViewControllerTest, withShadowOffTheShadowGroupIsCollapsedAndUnwritten)
{
    auto plain = text();
    // The blur of 17 is a marker: with the shadow off it must not reach the control, while the
    // shadowed text below must show it.
    plain->setShadowBlur(17);
    KRTextEditViewController* inspector = openText(plain);
    EXPECT_EQ(inspector->shadowEditView()->height(), 0);
    EXPECT_FALSE(inspector->shadowEditView()->isVisibleTo(inspector));
    EXPECT_NE(inspector->shadowBlur()->value(), 17);

    auto shadowed = text();
    shadowed->setIsShadow(true);
    shadowed->setShadowBlur(17);
    inspector = openText(shadowed);
    EXPECT_EQ(inspector->shadowEditView()->height(), KRTextEditViewController::shadowViewHeight);
    EXPECT_EQ(inspector->shadowBlur()->value(), 17);

    // Switching the shadow off in an open panel must collapse the group at once, without reopening
    // the inspector.
    inspector->shadowButton()->click();
    EXPECT_FALSE(shadowed->isShadow());
    EXPECT_EQ(inspector->shadowEditView()->height(), 0);
    EXPECT_EQ(KREditTracker::tracker().textEditOption(), 1);
}

TEST_F(KRTextEditViewControllerTest, eachSliderGestureIsOneRecord)
{
    auto written = text();
    KRTextEditViewController* inspector = openText(written);
    KRSlider* spacing = inspector->characterSpacingSlider()->slider();
    // The drag needs a slider that has been laid out; with almost no width its positions would
    // fall together and the value might not move.
    ASSERT_GT(spacing->width(), 20);

    // Four positions within one press and release make one record, not four. The wheel step and
    // the arrow key that follow count as gestures of their own, bringing the total to three.
    drag(spacing, {0.2, 0.4, 0.6, 0.8});
    EXPECT_GT(written->characterSpacing(), 0);
    EXPECT_EQ(undoTypes(), QList<KRUndoRecordType>{KRUndoRecordType::textProperty});
    const qint64 dragged = written->characterSpacing();

    wheelStep(spacing);
    EXPECT_NE(written->characterSpacing(), dragged);
    EXPECT_EQ(undoTypes(), (QList<KRUndoRecordType>{KRUndoRecordType::textProperty, KRUndoRecordType::textProperty}));
    const qint64 wheeled = written->characterSpacing();

    arrowKey(spacing);
    EXPECT_NE(written->characterSpacing(), wheeled);
    EXPECT_EQ(undoTypes(),
              (QList<KRUndoRecordType>{KRUndoRecordType::textProperty, KRUndoRecordType::textProperty,
                                       KRUndoRecordType::textProperty}));
    // A reservation still open here would mean that a gesture began a record without finishing it.
    EXPECT_FALSE(undo->hasReservedRecord());

    // A reset puts both spacings back in one record.
    inspector->resetDidClick();
    EXPECT_EQ(written->characterSpacing(), 0);
    EXPECT_EQ(inspector->characterSpacingSlider()->value(), 0);
    EXPECT_EQ(undoTypes(),
              (QList<KRUndoRecordType>{KRUndoRecordType::textProperty, KRUndoRecordType::textProperty,
                                       KRUndoRecordType::textProperty, KRUndoRecordType::textProperty}));
}
