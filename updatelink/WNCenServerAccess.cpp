/*
 * Turns a URL mode and CTI number into a query address, then fetches it asynchronously and hands
 * the body on as text. The factories derive the product categories from the CTI number, so callers
 * never supply them.
 */
#include "WNCenServerAccess.h"

#include "NetfetchCore.h"
#include "WNCenServerURL.h"
#include "WNStringExtension.h"
#include "WNUpdatelinkBundle.h"

WNCenServerAccess::WNCenServerAccess(const std::optional<QUrl>& url)
    : mUrl(url)
{
}

WNCenServerAccess WNCenServerAccess::initWithMode(WNCenURLMode mode, quint64 category)
{
    return initWithMode(
        mode, category,
        WNUpdatelinkBundle::localizedString(QStringLiteral("CentralizationLanguageCode"), QStringLiteral("EN")));
}

WNCenServerAccess WNCenServerAccess::initWithMode(WNCenURLMode mode, quint64 category,
                                                  const std::optional<QString>& languageCode)
{
    return WNCenServerAccess(
        WNCenServerURL::initWithLaunguageCode(languageCode, category, mode, productCategoryWithCTI(category)).url());
}

void WNCenServerAccess::access(SuccessBlock success, FailureBlock failure) const
{
    // Both blocks are moved into the handlers because they run after this call has returned. They
    // are invoked unchecked, so neither may be empty.
    NetfetchCore().connectionWithGet(
        mUrl.value_or(QUrl()), {}, 1,
        [success = std::move(success)](const NetfetchResult& result) {
            // Undecodable bytes still arrive here as a success without text, so the receiver must
            // test for none.
            success(WNStringExtension::stringWithUTF8Data(result.responseData));
        },
        [failure = std::move(failure)](const NetfetchResult& result) { failure(result.error.value_or(NetfetchError{})); });
}
