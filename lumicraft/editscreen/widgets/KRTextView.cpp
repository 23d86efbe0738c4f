/*
 * Paste and drop both go through the two mime overrides, which use only the text part and ignore
 * data without one.
 */
#include "KRTextView.h"

#include <QMimeData>

KRTextView::KRTextView(QWidget* parent)
    : QTextEdit(parent)
{
    setAcceptRichText(false);
}

bool KRTextView::canInsertFromMimeData(const QMimeData* source) const
{
    return source && source->hasText();
}

void KRTextView::insertFromMimeData(const QMimeData* source)
{
    if (source && source->hasText())
        textCursor().insertText(source->text(), currentCharFormat());
}
