#pragma once

#include <QString>
#include <QUrl>

#include <optional>

// Which service a query to the download-information service goes to.
enum class WNCenURLMode : quint64 {
    none = 0,                    // no base: only the parameters
    stagingUpdateInfo = 1,       // update information, staging
    updateInfo = 2,              // update information, production
    stagingDownloadInfo = 3,     // download information, staging
    downloadInfo = 4,            // download information, production
    testHostUpdateInfo = 5,      // update information of the internal test host
    testHostUpdateInfoAlso = 6,  // the same as testHostUpdateInfo
};

// The product-category bits of a CTI number: 4, 45 -> 15; 15, 98 -> 22; 58, 61, 135 -> 32;
// 59, 60, 81 -> 31; 63, 64 -> 63; any other -> 0.
quint64 productCategoryWithCTI(quint64 cti);

// The address of one query to the download-information service.
//
// The text is the base of the URL mode, then "LG2=<language>", "&CTI=<number>" and one "&PR=<token>"
// per product-category bit (1 INK, 2 AIO, 4 LA, 8 LFP, 16 SC, 32 SW, in that order; higher bits
// write nothing). The staging and production modes use https on the service's host, the test-host
// modes plain http; a mode without a name writes no base. The hosts and the staging token are
// settings of WNUpdatelinkSettings.
class WNCenServerURL
{
public:
    // The library's language ("CentralizationLanguageCode" of its string table) and zeros.
    WNCenServerURL();
    // The same, then each value that is given: a language code that is present, a non-zero number.
    static WNCenServerURL initWithLaunguageCode(const std::optional<QString>& languageCode, quint64 ctiCategory,
                                                WNCenURLMode urlMode, quint64 productCategories);
    // The same; the country code changes nothing.
    static WNCenServerURL initWithLaunguageCode(const std::optional<QString>& languageCode,
                                                const std::optional<QString>& countryCode, quint64 ctiCategory,
                                                WNCenURLMode urlMode, quint64 productCategories);

    const std::optional<QString>& languageCode() const { return mLanguageCode; }
    void setLanguageCode(const std::optional<QString>& code) { mLanguageCode = code; }
    quint64 ctiCategory() const { return mCtiCategory; }  // 0: none
    void setCtiCategory(quint64 cti) { mCtiCategory = cti; }
    WNCenURLMode urlMode() const { return mUrlMode; }
    void setUrlMode(WNCenURLMode mode) { mUrlMode = mode; }
    quint64 productCategories() const { return mProductCategories; }
    void setProductCategories(quint64 bits) { mProductCategories = bits; }

    QString urlString() const;
    // The text as a URL; none when it is not a valid one.
    std::optional<QUrl> url() const;

    void appendBaseURL(QString& text) const;
    void appendLanguageParam(QString& text) const;
    void appendCTICategoryParam(QString& text) const;
    void appendProductCategoriesParam(QString& text) const;

private:
    std::optional<QString> mLanguageCode;
    quint64 mCtiCategory = 0;
    WNCenURLMode mUrlMode = WNCenURLMode::none;
    quint64 mProductCategories = 0;
};
