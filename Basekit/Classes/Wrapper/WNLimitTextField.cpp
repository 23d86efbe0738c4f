/*
 * Lets the line edit take a change first, then checks it against the limits and has it undone when
 * refused. didEdit() works out the edit from the text held by mAccepted and ends in accept() or
 * refuse(). The delegate passes its own limits on to the editors it creates.
 */
#include "WNLimitTextField.h"

#include <algorithm>

WNLimitTextField::WNLimitTextField(QWidget* parent)
    : QLineEdit(parent)
    , mAccepted(new WNAcceptedText(this))
{
    // textEdited comes only from the user's edits, so a text set by setText() does not pass
    // through didEdit().
    connect(this, &QLineEdit::textEdited, this, &WNLimitTextField::didEdit);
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
    // Length of the result: 5 characters with 2 of them replaced by 4 give 5 - 2 + 4 = 7, refused
    // for a maxLength of 6.
    const qsizetype after = current.size() - length + replacement.size();
    return maxLength == 0 || qulonglong(after) <= maxLength;
}

void WNLimitTextField::didEdit(const QString& newText)
{
    const WNTextEdit edit = mAccepted->editTo(newText);
    if (!shouldChangeText(mAccepted->text(), edit.location, edit.length, edit.replacement, mMaxTextLength,
                          mInputCharacterSet)) {
        mAccepted->refuse();
        return;
    }
    mAccepted->accept();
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
    // The limits are copied here, so a later change in the delegate does not reach an editor
    // already open.
    auto* editor = new WNLimitTextField(parent);
    editor->setFrame(false);
    editor->setMaxTextLength(mMaxTextLength);
    editor->setInputCharacterSet(mInputCharacterSet);
    return editor;
}
