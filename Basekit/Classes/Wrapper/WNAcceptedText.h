#pragma once

#include "WNTextEdit.h"

#include <QObject>
#include <QString>

class QLineEdit;

// Follows what a line edit last accepted, its text and caret, so that each edit of the user can be
// seen as the replacement of a range of that text, and a refused edit can be put back as it was.
// A change of the text made in code is accepted as it comes.
class WNAcceptedText : public QObject
{
public:
    // Follows field for as long as the field lives.
    explicit WNAcceptedText(QLineEdit* field);

    const QString& text() const { return mText; }
    // The replacement that turned the accepted text into newText.
    WNTextEdit editTo(const QString& newText) const { return WNTextEdit::between(mText, newText); }
    // Puts the accepted text and caret back into the field.
    void refuse();
    // The field's text and caret as they are now become the accepted ones.
    void accept();

private:
    QLineEdit* mField;
    QString mText;
    int mCaret = 0;
};
