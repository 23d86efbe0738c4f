/*
 * Swaps localisation keys for their strings and greys the text while the label is disabled. The
 * label's own colour waits in mNormalTextColor during that time and returns to the palette on
 * enabling; an invalid colour there means that none is put aside.
 */
#include "KRLabel.h"

#include "KRLocalization.h"

#include <QEvent>

namespace {

const QColor kDisabledTextColor(0xAA, 0xAA, 0xAA);

}  // namespace

KRLabel::KRLabel(QWidget* parent)
    : QLabel(parent)
{
}

void KRLabel::awakeFromNib()
{
    if (!mLocalizable.isEmpty())
        setStringValue(KRLocalizedString(mLocalizable));
    if (!mToolTipLocalizable.isEmpty())
        setToolTip(KRLocalizedString(mToolTipLocalizable));
}

QColor KRLabel::textColor() const
{
    return palette().color(QPalette::Active, QPalette::WindowText);
}

void KRLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() != QEvent::EnabledChange)
        return;
    QPalette palette = this->palette();
    if (!isEnabled()) {
        // Saved only when nothing is saved yet, else the grey could be taken for the label's own
        // colour.
        if (!mNormalTextColor.isValid())
            mNormalTextColor = textColor();
        // The Active group is changed too because textColor() reads that one.
        palette.setColor(QPalette::Active, QPalette::WindowText, kDisabledTextColor);
        palette.setColor(QPalette::Disabled, QPalette::WindowText, kDisabledTextColor);
    } else if (mNormalTextColor.isValid()) {
        palette.setColor(QPalette::Active, QPalette::WindowText, mNormalTextColor);
        mNormalTextColor = QColor();
    }
    setPalette(palette);
}
