/*
 * Filters user edits in a fixed order: refuse what is not digits, strip, cut to the limit, then
 * accept and report. The steps share the place and text of the replacement and correct them as
 * they go.
 */
#include "KRTextField.h"

#include "KRAlertController.h"
#include "KRLocalization.h"
#include "WNAcceptedText.h"

namespace {

bool isAsciiConvertible(QChar c)
{
    return c.unicode() < 0x80;
}

}  // namespace

KRTextField::KRTextField(QWidget* parent)
    : QLineEdit(parent)
    , mAccepted(new WNAcceptedText(this))
{
    // textEdited comes for user edits, not for setText, so the corrections below do not come back
    // here, and text set by code is not filtered.
    connect(this, &QLineEdit::textEdited, this, &KRTextField::didEdit);
}

void KRTextField::awakeFromNib()
{
    if (!mPlaceholderlocalizable.isEmpty())
        setPlaceholderText(KRLocalizedString(mPlaceholderlocalizable));
    if (!mToolTipLocalizable.isEmpty())
        setToolTip(KRLocalizedString(mToolTipLocalizable));
}

bool KRTextField::onlyNumberString(const QString& text)
{
    static const QString digits = QStringLiteral("0123456789１２３４５６７８９０");
    return std::all_of(text.begin(), text.end(), [](QChar c) { return digits.contains(c); });
}

void KRTextField::didEdit(const QString& newText)
{
    const WNTextEdit edit = mAccepted->editTo(newText);
    mAffectedLocation = int(edit.location);
    mReplacementString = edit.replacement;

    // Only the inserted part is tested, so a deletion, whose replacement is empty, passes.
    if (mOnlyNumbers && !onlyNumberString(mReplacementString)) {
        mAccepted->refuse();
        return;
    }
    if (mOnlyHalfWidth)
        removeFullWidth();
    // After stripping, so that dropped characters do not count towards the limit.
    if (mInputLimit > 0)
        adjustedToLimitValue();
    mAccepted->accept();
    emit textDidChange();
}

void KRTextField::removeFullWidth()
{
    if (std::all_of(mReplacementString.begin(), mReplacementString.end(), isAsciiConvertible))
        return;
    QString kept;
    for (QChar c : std::as_const(mReplacementString)) {
        if (isAsciiConvertible(c))
            kept.append(c);
    }
    // With "xéy" typed into "ab" after the a, "axéyb" becomes "axyb" and the caret goes to 1 + 2 =
    // 3. setText moves the caret to the end, so it is placed afterwards.
    setText(text().replace(mAffectedLocation, mReplacementString.size(), kept));
    mReplacementString = kept;
    setCursorPosition(mAffectedLocation + int(kept.size()));
}

void KRTextField::adjustedToLimitValue()
{
    const qsizetype length = text().size();
    if (qulonglong(length) <= mInputLimit)
        return;
    const qsizetype excess = length - qsizetype(mInputLimit);
    // Cuts from the end of the inserted part, not of the text: with limit 5 and "XYZ" put into
    // "abcd" at 2, the excess is 2 and the position 2 + 3 - 2 = 3, which leaves "abXcd".
    const int position = int(std::max<qsizetype>(0, mAffectedLocation + mReplacementString.size() - excess));
    setText(text().remove(position, excess));
    if (!KRAlertController::isAlertSyncShowing())
        KRAlertController::alertOverLimitString();
    setCursorPosition(position);
}
