/*
 * Builds the address on a copy of the stored text, so the object stays unchanged and can be asked
 * again after its items are replaced.
 */
#include "KRURL.h"

std::optional<QUrl> KRURL::urlWithQueryParameter() const
{
    if (mAbsoluteString.isEmpty())
        return std::nullopt;
    QString text = mAbsoluteString;
    if (mQueryItems) {
        text += u'?';
        bool first = true;
        for (const KRURLQueryItem& item : *mQueryItems) {
            if (!first)
                text += u'&';
            text += item.name() + u'=' + item.value();
            first = false;
        }
    }
    return QUrl(text, QUrl::TolerantMode);
}
