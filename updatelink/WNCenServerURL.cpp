/*
 * Builds the query address by appending the base, the language, the CTI number and the product
 * tokens to one string, in that order. The factories start from the defaults and override only
 * what the caller really gives. The text is turned into a URL only at the end, where anything
 * without a usable base is rejected.
 */
#include "WNCenServerURL.h"

#include "WNUpdatelinkBundle.h"
#include "WNUpdatelinkSettings.h"

// The result is a sum of the bits that appendProductCategoriesParam writes out: 15 is 1+2+4+8
// (INK, AIO, LA, LFP), 22 is 2+4+16 (AIO, LA, SC), 31 adds SC to 15, and 63 sets all six. An
// unlisted number gives 0, which leaves the PR parameters out.
quint64 productCategoryWithCTI(quint64 cti)
{
    switch (cti) {
    case 4:
    case 45: return 15;
    case 15:
    case 98: return 22;
    case 58:
    case 61:
    case 135: return 32;
    case 59:
    case 60:
    case 81: return 31;
    case 63:
    case 64: return 63;
    default: return 0;
    }
}

WNCenServerURL::WNCenServerURL()
    : mLanguageCode(WNUpdatelinkBundle::localizedStringWithBundle(QStringLiteral("CentralizationLanguageCode")))
{
}

WNCenServerURL WNCenServerURL::initWithLaunguageCode(const std::optional<QString>& languageCode, quint64 ctiCategory,
                                                     WNCenURLMode urlMode, quint64 productCategories)
{
    WNCenServerURL url;
    // Absent or zero arguments mean "keep the default", so this factory cannot clear the language;
    // setLanguageCode can.
    if (languageCode)
        url.mLanguageCode = languageCode;
    if (ctiCategory != 0)
        url.mCtiCategory = ctiCategory;
    if (urlMode != WNCenURLMode::none)
        url.mUrlMode = urlMode;
    if (productCategories != 0)
        url.mProductCategories = productCategories;
    return url;
}

WNCenServerURL WNCenServerURL::initWithLaunguageCode(const std::optional<QString>& languageCode,
                                                     const std::optional<QString>& /*countryCode*/, quint64 ctiCategory,
                                                     WNCenURLMode urlMode, quint64 productCategories)
{
    return initWithLaunguageCode(languageCode, ctiCategory, urlMode, productCategories);
}

void WNCenServerURL::appendBaseURL(QString& text) const
{
    const QString staging = QStringLiteral("/dsc/du_") + WNUpdatelinkSettings::stagingPathToken();
    switch (mUrlMode) {
    case WNCenURLMode::stagingUpdateInfo:
        text += WNUpdatelinkSettings::downloadInfoServiceBase() + staging + QStringLiteral("/01/DriverUpdateInfo?");
        break;
    case WNCenURLMode::updateInfo:
        text += WNUpdatelinkSettings::downloadInfoServiceBase() + QStringLiteral("/dsc/du/01/DriverUpdateInfo?");
        break;
    case WNCenURLMode::stagingDownloadInfo:
        text += WNUpdatelinkSettings::downloadInfoServiceBase() + staging + QStringLiteral("/02/DriverDownloadInfo.do?");
        break;
    case WNCenURLMode::downloadInfo:
        text += WNUpdatelinkSettings::downloadInfoServiceBase() + QStringLiteral("/dsc/du/02/DriverDownloadInfo.do?");
        break;
    case WNCenURLMode::testHostUpdateInfo:
    case WNCenURLMode::testHostUpdateInfoAlso:
        text += WNUpdatelinkSettings::internalTestHostBase() + QStringLiteral("/dsc/du/01/DriverUpdateInfo?");
        break;
    // Without a base the text starts at the parameters, which url() then refuses as relative.
    default: break;
    }
}

void WNCenServerURL::appendLanguageParam(QString& text) const
{
    if (mLanguageCode)
        text += QStringLiteral("LG2=") + *mLanguageCode;
}

void WNCenServerURL::appendCTICategoryParam(QString& text) const
{
    // The ampersand belongs to this parameter, so it is written even when no language came before
    // it.
    if (mCtiCategory != 0)
        text += QStringLiteral("&CTI=") + QString::number(mCtiCategory);
}

void WNCenServerURL::appendProductCategoriesParam(QString& text) const
{
    static const struct
    {
        quint64 bit;
        const char* token;
    } tokens[] = {{1, "INK"}, {2, "AIO"}, {4, "LA"}, {8, "LFP"}, {16, "SC"}, {32, "SW"}};
    // The table order fixes the order in the query: 22 gives "&PR=AIO&PR=LA&PR=SC".
    for (const auto& entry : tokens)
        if (mProductCategories & entry.bit)
            text += QStringLiteral("&PR=") + QLatin1String(entry.token);
}

QString WNCenServerURL::urlString() const
{
    QString text;
    appendBaseURL(text);
    appendLanguageParam(text);
    appendCTICategoryParam(text);
    appendProductCategoriesParam(text);
    return text;
}

std::optional<QUrl> WNCenServerURL::url() const
{
    // Strict mode makes an illegal character invalidate the URL instead of being silently
    // corrected. The relative test is separate because a bare parameter string can still parse as
    // a valid relative URL.
    const QUrl url(urlString(), QUrl::StrictMode);
    return url.isValid() && !url.isRelative() ? std::optional<QUrl>(url) : std::nullopt;
}
