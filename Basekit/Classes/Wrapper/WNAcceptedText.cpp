#include "WNAcceptedText.h"

#include <QLineEdit>

WNAcceptedText::WNAcceptedText(QLineEdit* field)
    : QObject(field)
    , mField(field)
    , mText(field->text())
{
    connect(field, &QLineEdit::textChanged, this, [this](const QString& text) {
        // A change made in code is the base of the next edit; a refused edit's late report is not.
        if (text == mField->text())
            mText = text;
    });
    connect(field, &QLineEdit::cursorPositionChanged, this, [this](int, int position) {
        if (mField->text() == mText)
            mCaret = position;
    });
}

void WNAcceptedText::refuse()
{
    // Putting the text back moves the caret to its end, so the caret is taken first.
    const int caret = mCaret;
    mField->setText(mText);
    mField->setCursorPosition(caret);
}

void WNAcceptedText::accept()
{
    mText = mField->text();
    mCaret = mField->cursorPosition();
}
