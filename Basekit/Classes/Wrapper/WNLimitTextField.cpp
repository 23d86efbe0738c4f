#include "WNLimitTextField.h"

#include "WNTextEdit.h"

#include <algorithm>

WNLimitTextField::WNLimitTextField(QWidget* parent)
    : QLineEdit(parent)
{
    connect(this, &QLineEdit::textEdited, this, &WNLimitTextField::didEdit);
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
        // A change made in code is the base of the next edit; a refused edit's late report is not.
        if (text == this->text())
            mAcceptedText = text;
    });
    connect(this, &QLineEdit::cursorPositionChanged, this, [this](int, int position) {
        if (text() == mAcceptedText)
            mAcceptedCaret = position;
    });
}

bool WNLimitTextField::shouldChangeText(const QString& current, qsizetype location, qsizetype length,
                                        const QString& replacement, qulonglong maxLength,
                                        const std::optional<QString>& characters)
{
    if (location < 0)
        return false;
    if (characters && !replacement.isEmpty()
        && !std::all_of(replacement.begin(), replacement.end(), [&](QChar c) { return characters->contains(c); }))
        return false;
    const qsizetype after = current.size() - length + replacement.size();
    return maxLength == 0 || qulonglong(after) <= maxLength;
}

void WNLimitTextField::didEdit(const QString& newText)
{
    const WNTextEdit edit = WNTextEdit::between(mAcceptedText, newText);
    if (!shouldChangeText(mAcceptedText, edit.location, edit.length, edit.replacement, mMaxTextLength, mInputCharacterSet)) {
        const int caret = mAcceptedCaret;
        setText(mAcceptedText);
        setCursorPosition(caret);
        return;
    }
    mAcceptedText = newText;
    mAcceptedCaret = cursorPosition();
}

WNLimitSecureTextField::WNLimitSecureTextField(QWidget* parent)
    : WNLimitTextField(parent)
{
    setEchoMode(QLineEdit::Password);
}

WNLimitTextFieldCell::WNLimitTextFieldCell(QObject* parent)
    : QStyledItemDelegate(parent)
{
}

QWidget* WNLimitTextFieldCell::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
    auto* editor = new WNLimitTextField(parent);
    editor->setFrame(false);
    editor->setMaxTextLength(mMaxTextLength);
    editor->setInputCharacterSet(mInputCharacterSet);
    return editor;
}
