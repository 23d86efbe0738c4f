// In-place text editing over a real text on a real page, opened as the object operations open it:
// the 400-unit limit, plain-text pasting, committing and blocking the canvas.

#include "EditAreaTestSupport.h"

#include "KREditingTextView.h"
#include "KROverEditAreaView.h"
#include "KRSelectAreaView.h"
#include "KRLocalization.h"
#include "KRTextEditView.h"
#include "KRTextObject.h"
#include "KRUndoRedoData.h"

#include <QClipboard>
#include <QKeyEvent>
#include <QMimeData>
#include <QNativeGestureEvent>
#include <QTextCursor>
#include <QWheelEvent>

// Opens one text in the in-place editor on a real canvas. Tests call openEditor first, then change
// the editor's document and end the edit, or check what the cover lets through.
class TextEditFixture : public EditAreaFixture
{
protected:
    // A text reading "Hello" turned by rotation degrees, added and opened for editing.
    void openEditor(double rotation = 0.0)
    {
        openCanvas();
        text = KRTextObject::initWithPrintingFrame(QRectF(400, 600, 1000, 400), page()->previewScale());
        text->setTextValue(QStringLiteral("Hello"));
        ASSERT_TRUE(canvas->addObjectToPage(text, false, true));
        if (rotation != 0.0)
            text->setFrameRotation(rotation);
        // Adding and turning the text may leave records, an edited flag and notices. They are
        // cleared before the edit opens, so the tests see only what editing causes.
        undo().clearRecords();
        KREditDataManager::sharedManager().setIsEdited(false);
        notices.log.clear();
        waitPastEditGuard();
        operation().editSelectObject();
        // The editor is waited for rather than expected at once. The ASSERT macros return from the
        // function they stand in, which is why this helper returns void.
        ASSERT_TRUE(waitFor([this] { return canvas->textEditView()->isVisible(); }));
        ASSERT_TRUE(editor());
    }
    KREditingTextView* editor() const { return canvas->textEditView()->textView(); }
    // Types one character at the end of the text.
    void typeAtEnd(const QString& character)
    {
        // textCursor() gives a copy, so the moved cursor must be set back on the editor before the
        // key arrives.
        QTextCursor cursor = editor()->textCursor();
        cursor.movePosition(QTextCursor::End);
        editor()->setTextCursor(cursor);
        // The key code is 0 and the character travels as the event's text, which lets an emoji of
        // two UTF-16 units arrive as one key press.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, character);
        QApplication::sendEvent(editor(), &press);
    }
    // Replaces the whole text without a limit check in between (one change).
    void replaceText(const QString& value)
    {
        QTextCursor cursor(editor()->document());
        cursor.select(QTextCursor::Document);
        cursor.insertText(value);
    }
    void pasteText(const QString& value)
    {
        QApplication::clipboard()->setText(value);
        editor()->paste();
    }
    int overLimitAlerts() const
    {
        int count = 0;
        // Matching on the message leaves other alerts out. The count runs over the whole test, so
        // successive checks expect 1, 2 and 3.
        for (const KRAlert& alert : alerts->shown)
            count += alert.messageText == KRLocalizedString(QStringLiteral("alert_over_limit_string")) ? 1 : 0;
        return count;
    }
    // A release on the cover, away from the text view.
    void clickOnCover()
    {
        QWidget* cover = canvas->textEditView();
        const QPointF corner(2, 2);
        // Guards the helper itself: if the editor covered this corner, the click would no longer
        // stand for one beside the text.
        ASSERT_FALSE(editor()->geometry().contains(corner.toPoint()));
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            // The buttons argument is the state after the event, so the left button is held on the
            // press and no longer on the release.
            QMouseEvent event(type, corner, cover->mapToGlobal(corner), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(cover, &event);
        }
    }

    std::shared_ptr<KRTextObject> text;
};

TEST_F(TextEditFixture, editingHidesTheCanvasLayersAndDisablesTheScreenUntilItEnds)
{
    openEditor();
    EXPECT_TRUE(text->isHidden());
    EXPECT_TRUE(canvas->selectAreaView()->isHidden());
    EXPECT_TRUE(canvas->overEditView()->isHidden());
    EXPECT_TRUE(shell->isEditStringEnabled());
    EXPECT_EQ(editor()->toPlainText(), QStringLiteral("Hello"));
    // Only the disabling notice may be there, since openEditor emptied the log just before the
    // edit.
    EXPECT_EQ(notices.log, QStringList({"status 0"}));

    canvas->endObjectEdit();
    EXPECT_FALSE(canvas->textEditView()->isVisible());
    EXPECT_FALSE(text->isHidden());
    EXPECT_FALSE(canvas->selectAreaView()->isHidden());
    EXPECT_FALSE(canvas->overEditView()->isHidden());
    EXPECT_FALSE(shell->isEditStringEnabled());
    // The screen comes back, then the page hears of the edit handed over (its Undo may now be offered).
    EXPECT_EQ(notices.log, QStringList({"status 0", "status 1", "update"}));
}

TEST_F(TextEditFixture, theLimitCutsAtFourHundredUnitsWithOneAlert)
{
    openEditor();
    // Exactly 400 units are still allowed and raise no alert; the next character is the first one
    // too many.
    replaceText(QString(400, u'a'));
    EXPECT_EQ(overLimitAlerts(), 0);
    typeAtEnd(QStringLiteral("b"));
    EXPECT_EQ(editor()->toPlainText(), QString(400, u'a'));
    // More typing while the alert is on its way brings no second one.
    typeAtEnd(QStringLiteral("c"));
    // The alert is shown later, not within the key press, so it must be over before it can be
    // counted.
    EXPECT_TRUE(waitFor([] { return !KRAlertController::isAlertSyncShowing(); }));
    EXPECT_EQ(overLimitAlerts(), 1);

    replaceText(QString());
    // Of the 1000 pasted units the first 400 stay, and the whole paste brings one alert.
    pasteText(QString(1000, u'x'));
    EXPECT_EQ(editor()->toPlainText(), QString(400, u'x'));
    EXPECT_TRUE(waitFor([] { return !KRAlertController::isAlertSyncShowing(); }));
    EXPECT_EQ(overLimitAlerts(), 2);

    // An emoji across the limit goes whole: no lone half stays.
    replaceText(QString(399, u'a'));
    // The emoji takes two units, so 399 + 2 = 401. Cutting at 400 would keep half of a surrogate
    // pair; the text therefore goes back to 399.
    typeAtEnd(QString::fromUtf8("\xF0\x9F\x98\x80"));
    EXPECT_EQ(editor()->toPlainText(), QString(399, u'a'));
    // Its alert comes here, not to whatever runs after this test.
    EXPECT_TRUE(waitFor([] { return !KRAlertController::isAlertSyncShowing(); }));
    EXPECT_EQ(overLimitAlerts(), 3);
}

TEST_F(TextEditFixture, styledPasteArrivesAsPlainTextInTheTypingFormat)
{
    openEditor();
    replaceText(QString());
    // Offers HTML and plain text together, so a paste that preferred the HTML would show up as
    // bold and red. The clipboard takes ownership of the data, which is why it is not deleted
    // here.
    auto* styled = new QMimeData;
    styled->setHtml(QStringLiteral("<b style=\"color:#ff0000\">Bold</b>"));
    styled->setText(QStringLiteral("Bold"));
    QApplication::clipboard()->setMimeData(styled);
    editor()->paste();
    EXPECT_EQ(editor()->toPlainText(), QStringLiteral("Bold"));
    QTextCursor cursor(editor()->document());
    // A cursor reports the format of the character before it, so position 2 reads the second
    // pasted letter.
    cursor.setPosition(2);
    EXPECT_EQ(cursor.charFormat().fontWeight(), text->charFormat().fontWeight());
    EXPECT_EQ(cursor.charFormat().foreground().color(), text->charFormat().foreground().color());
}

TEST_F(TextEditFixture, aClickOnTheCoverCommitsTheTextAsOneUndoStep)
{
    openEditor();
    replaceText(QStringLiteral("Hello world"));
    clickOnCover();
    EXPECT_FALSE(canvas->textEditView()->isVisible());
    EXPECT_EQ(text->textValue(), QStringLiteral("Hello world"));
    EXPECT_TRUE(KREditDataManager::sharedManager().isEdited());
    // openEditor emptied the history, so this one record comes from the commit.
    ASSERT_EQ(undo().undoRecords().size(), 1);
    EXPECT_EQ(undo().undoRecords().first()->type(), KRUndoRecordType::textProperty);
}

TEST_F(TextEditFixture, anUnchangedTextLeavesTheEditedFlagAndUndoAlone)
{
    openEditor();
    // Closes the editor just as in the commit test, but with the text still "Hello": without a
    // difference there is nothing to record or to mark as edited.
    clickOnCover();
    EXPECT_FALSE(canvas->textEditView()->isVisible());
    EXPECT_FALSE(KREditDataManager::sharedManager().isEdited());
    EXPECT_TRUE(undo().undoRecords().isEmpty());
}

TEST_F(TextEditFixture, aResizedCanvasCommitsTheText)
{
    openEditor();
    replaceText(QStringLiteral("Resized"));
    canvas->resize(700, 500);
    // Delivers the events still pending after the resize before the result is checked.
    QApplication::processEvents();
    EXPECT_FALSE(canvas->textEditView()->isVisible());
    EXPECT_EQ(text->textValue(), QStringLiteral("Resized"));
}

TEST_F(TextEditFixture, wheelAndPinchOverTheCoverGoNoFurther)
{
    openEditor();
    QWidget* cover = canvas->textEditView();
    const QRectF pageFrame = page()->frame();
    const QPointF at(2, 2);
    QWheelEvent wheel(at, cover->mapToGlobal(at), QPoint(0, 120), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(cover, &wheel);
    // Qt passes an unaccepted wheel event on to the parent widget, where the canvas could react.
    // Accepting it on the cover stops that, and the unchanged page frame below confirms it for
    // both wheel and pinch.
    EXPECT_TRUE(wheel.isAccepted());
    QNativeGestureEvent pinch(Qt::ZoomNativeGesture, QPointingDevice::primaryPointingDevice(), 2, at, at,
                              cover->mapToGlobal(at), 0.5, QPointF(), 0);
    QApplication::sendEvent(cover, &pinch);
    EXPECT_TRUE(pinch.isAccepted());
    EXPECT_EQ(page()->frame(), pageFrame);
    EXPECT_TRUE(canvas->textEditView()->isVisible());
}

TEST_F(TextEditFixture, aTurnedTextIsEditedUprightAroundItsCentre)
{
    openEditor(90.0);
    const QPointF centreInHost = text->convertPointToView(text->bounds().center(), nullptr);
    // The centre goes from the canvas host to the canvas and then into the cover, the coordinates
    // in which the editor's geometry is given.
    const QPointF centre
        = canvas->textEditView()->mapFrom(canvas.get(), canvas->canvasHost()->mapTo(canvas.get(), centreInHost));
    const QRect box = editor()->geometry();
    EXPECT_NEAR(box.center().x(), centre.x(), 1.5);
    EXPECT_NEAR(box.center().y(), centre.y(), 1.5);
    // The sizes are compared with the unturned bounds. An editor turned by 90 degrees with the
    // text would have width and height swapped; the margin of 1.5 covers rounding to whole pixels.
    EXPECT_NEAR(box.width(), text->bounds().width(), 1.5);
    EXPECT_NEAR(box.height(), text->bounds().height(), 1.5);
}
