/*
 * Edits a text object in place through a text view laid over it on a cover.
 * editingTextWithObject() keeps the object and the completion, editStart() fills a new text view
 * from the object, textDidChange() holds the length limit, and editDidEnd() removes the view and
 * hands its string over. The object is only read here; storing the new text is left to the
 * completion. Set the object's host first, since textViewFrame() translates the object's
 * coordinates through it.
 */
#include "KRTextEditView.h"

#include "KRAlertController.h"
#include "KRApplicationShell.h"
#include "KRColorPaletteButton.h"
#include "KREditingTextView.h"
#include "KRTextEditRules.h"
#include "KRTextObject.h"

#include <QColorDialog>
#include <QMouseEvent>
#include <QTextCursor>
#include <QTextDocument>

namespace {
// The cover: white at half opacity.
const QColor kCoverColor = Qt::white;
constexpr double kCoverAlphaPercent = 50.0;
}  // namespace

KRTextEditView::KRTextEditView(QWidget* parent)
    : KRDisableView(parent)
{
    setBackColor(kCoverColor);
    setAlpha(kCoverAlphaPercent);
    hide();
}

void KRTextEditView::editingTextWithObject(const std::shared_ptr<KRTextObject>& text, FinishBlock didFinish)
{
    mDidFinish = std::move(didFinish);
    mObject = text;
    editStart();
}

void KRTextEditView::editStart()
{
    // No colour chosen while the text is edited may reach an inspector.
    if (QColorDialog* panel = KRColorPaletteButton::sharedColorPanel()) {
        panel->disconnect();
        panel->hide();
    }
    KRApplicationShell::sharedManager().editStringEnabled(true);
    delete mTextView;
    auto* view = new KREditingTextView(this);
    const QTextCharFormat format = view->onScreen(mObject ? mObject->charFormat() : QTextCharFormat());
    QTextCursor cursor(view->document());
    if (mObject) {
        cursor.setBlockFormat(mObject->blockFormat());
        cursor.insertText(mObject->textValue(), format);
    }
    // An empty text has no inserted characters from which typing could take its format, so it is
    // set here as well.
    view->setCurrentCharFormat(format);
    // Connected after the fill, so loading the object's text is not taken for typing.
    connect(view, &QTextEdit::textChanged, this, &KRTextEditView::textDidChange);
    mTextView = view;
    updateView();
    view->show();
    view->setFocus(Qt::OtherFocusReason);
}

QRectF KRTextEditView::textViewFrame() const
{
    if (!mObject)
        return QRectF();
    const QPointF inHost = mObject->convertPointToView(mObject->bounds().topLeft(), nullptr);
    const QPointF origin = mObjectHost ? mapFrom(window(), mObjectHost->mapTo(window(), inHost)) : inHost;
    return KRTextEditRules::textViewFrame(origin, mObject->bounds().size(), mObject->frameRotation());
}

void KRTextEditView::updateView()
{
    if (mTextView) {
        const QRect frame = textViewFrame().toAlignedRect();
        // A fixed size from an earlier call still limits setGeometry(), so setFixedSize() is what
        // applies a new size.
        mTextView->setGeometry(frame);
        mTextView->setFixedSize(frame.size());
    }
    update();
}

void KRTextEditView::textDidChange()
{
    if (!mTextView)
        return;
    const QString text = mTextView->toPlainText();
    if (text.size() > KRTextEditRules::kTextLimit) {
        // The cut keeps the formats of what stays.
        QTextCursor cursor(mTextView->document());
        // Pasting 10 units into a text of 395 makes 405; at most 400 stay, and the rest is
        // selected and removed.
        cursor.setPosition(int(KRTextEditRules::limitedText(text).size()));
        cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        // The removal emits textChanged again; that nested call finds the text within the limit
        // and only repaints.
        cursor.removeSelectedText();
        // One alert at a time: none while the last one is still on its way or on screen.
        if (!KRAlertController::isAlertSyncShowing())
            KRAlertController::alertOverLimitString();
    }
    update();
}

void KRTextEditView::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    editDidEnd();
}

bool KRTextEditView::event(QEvent* event)
{
    // A release on the cover outside the text view ends editing; everything else stays blocked.
    if (event->type() == QEvent::MouseButtonRelease) {
        mouseReleaseEvent(static_cast<QMouseEvent*>(event));
        return true;
    }
    return KRDisableView::event(event);
}

void KRTextEditView::endTextEdit()
{
    editDidEnd();
}

void KRTextEditView::editDidEnd()
{
    KRApplicationShell::sharedManager().editStringEnabled(false);
    QString text;
    if (mTextView) {
        text = mTextView->toPlainText();
        mTextView->hide();
        mTextView->deleteLater();
        mTextView = nullptr;
    }
    // Cleared before the call, so the completion runs at most once per edit and may itself start a
    // new one.
    if (const FinishBlock didFinish = std::exchange(mDidFinish, nullptr))
        didFinish(text);
}
