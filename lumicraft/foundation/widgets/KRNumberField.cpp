/*
 * Filters what the user types and decides when it is reported. An edit runs inputString(), which
 * rewrites the text in place, and the result counts as uncommitted until Return, a full-width
 * entry or the loss of focus commits it. Only user edits enter this path, because textEdited stays
 * silent for setText(). While the field has the focus, an application-wide event filter watches
 * for clicks outside it.
 */
#include "KRNumberField.h"

#include "KRCustom.h"

#include <QApplication>
#include <QMouseEvent>

KRNumberField::KRNumberField(QWidget* parent)
    : QLineEdit(parent)
{
    connect(this, &QLineEdit::textEdited, this, &KRNumberField::didChangeTextValue);
    connect(this, &QLineEdit::returnPressed, this, &KRNumberField::commitTypedText);
}

KRNumberField::~KRNumberField()
{
    removeMonitor();
}

void KRNumberField::setStringValue(const QString& text)
{
    setText(text);
    mStringBuff = text;
}

QString KRNumberField::inputString()
{
    const int location = hasSelectedText() ? selectionStart() : cursorPosition();
    const int length = int(selectedText().size());
    const QString typed = text();
    if (typed == QStringLiteral("0") || typed == QStringLiteral("０")) {
        setSelection(location, length);
        return typed;
    }
    QString half = KRCustom::stringToHalfWidth(typed);
    // The length is measured before unwanted characters are dropped. The last accepted text then
    // replaces the edit and passes through the same cleaning.
    if (mMaxTextLength > 0 && qulonglong(half.size()) > mMaxTextLength)
        half = mStringBuff;

    QString result;
    if (mIsUIntgerMode) {
        result = KRCustom::stringToUIntger(half);
    } else {
        const qsizetype point = half.indexOf(QLatin1Char('.'));
        // Keeps the first point and drops later ones: "1.2.3" becomes "1.23".
        if (point >= 0)
            half = half.left(point + 1) + half.mid(point + 1).remove(QLatin1Char('.'));
        const bool negative = half.startsWith(QLatin1Char('-'));
        half.remove(QLatin1Char('-'));
        result = KRCustom::stringToNumber(half);
        if (negative && !mIsUnsignedMode)
            result.prepend(QLatin1Char('-'));
    }
    setStringValue(result);
    // Keeps the caret's distance from the end of the text: "1..2" with the caret at 3 becomes
    // "1.2", and 3 - 4 + 3 puts it at 2, still behind the point.
    const int caret = std::clamp(location - int(typed.size()) + int(result.size()), 0, int(result.size()));
    if (length > 0)
        setSelection(caret, length);
    else
        setCursorPosition(caret);
    return result;
}

void KRNumberField::didChangeTextValue()
{
    const QString typed = text();
    const QString half = KRCustom::stringToHalfWidth(typed);
    const QString result = inputString();
    mHasUncommittedText = true;
    if (result.isEmpty()) {
        // The uncommitted flag stays set, so leaving the field later reports this "0" with isEnter
        // true.
        setStringValue(QStringLiteral("0"));
        emit changedString(result, false);
    } else if (typed != half) {
        commitTypedText();
    }
}

void KRNumberField::commitTypedText()
{
    // Cleared before the signal, so that a slot which moves the focus away does not make
    // focusOutEvent() report the same text twice.
    mHasUncommittedText = false;
    emit changedString(text(), true);
}

void KRNumberField::focusInEvent(QFocusEvent* event)
{
    removeMonitor();
    qApp->installEventFilter(this);
    mMonitorInstalled = true;
    QLineEdit::focusInEvent(event);
}

void KRNumberField::focusOutEvent(QFocusEvent* event)
{
    removeMonitor();
    // Leaving the field (Tab, a click elsewhere, another window) applies what was typed, so the
    // value shown is the value used.
    if (mHasUncommittedText)
        commitTypedText();
    QLineEdit::focusOutEvent(event);
}

bool KRNumberField::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType()) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && !rect().contains(mapFromGlobal(mouse->globalPosition().toPoint()))) {
            removeMonitor();
            // Runs focusOutEvent(), which commits typed text before the clicked widget receives
            // this press.
            clearFocus();
        }
    }
    return QLineEdit::eventFilter(watched, event);
}

void KRNumberField::removeMonitor()
{
    if (mMonitorInstalled) {
        qApp->removeEventFilter(this);
        mMonitorInstalled = false;
    }
}
