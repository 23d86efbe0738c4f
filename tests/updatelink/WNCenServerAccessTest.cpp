/*
 * Checks how a request address is composed from a mode's base, a language, a CTI number and
 * product bits, and how a fetched body reaches its callback. The address tests compare whole
 * strings, so parameter order and separators count too. Their fixture replaces the service
 * settings and the default locale, which are shared by the whole process, and puts them back
 * afterwards. The fetch test talks to a local HTTP server and waits on a future for the callback
 * that ends the request.
 */
#include "WNCenServerAccess.h"
#include "WNCenServerURL.h"
#include "WNUpdatelinkSettings.h"

#include "TestHttpServer.h"

#include <QLocale>

#include <future>

#include <gtest/gtest.h>

using Reply = TestHttpServer::Reply;

namespace {

// Known service addresses and an English locale for one test.
class WNCenServerURLTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        savedLocale = QLocale();
        // TearDown restores these by position: 0 is the download service, 1 the test host, 2 the
        // staging token. Keep both orders in step.
        saved = {WNUpdatelinkSettings::downloadInfoServiceBase(), WNUpdatelinkSettings::internalTestHostBase(),
                 WNUpdatelinkSettings::stagingPathToken()};
        // The library takes its language from the default locale, so a fixed one makes EN the
        // expected value where a test passes no language.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        WNUpdatelinkSettings::setDownloadInfoServiceBase(QStringLiteral("https://dl.example"));
        WNUpdatelinkSettings::setInternalTestHostBase(QStringLiteral("http://test.example:90"));
        WNUpdatelinkSettings::setStagingPathToken(QStringLiteral("abcdefgh12345678"));
    }
    void TearDown() override
    {
        QLocale::setDefault(savedLocale);
        WNUpdatelinkSettings::setDownloadInfoServiceBase(saved.at(0));
        WNUpdatelinkSettings::setInternalTestHostBase(saved.at(1));
        WNUpdatelinkSettings::setStagingPathToken(saved.at(2));
    }

    QLocale savedLocale;
    QStringList saved;
};

}  // namespace

TEST_F(WNCenServerURLTest, composesBaseLanguageCategoryAndProducts)
{
    struct Case
    {
        const char* what;
        std::optional<QString> language;
        quint64 cti;
        WNCenURLMode mode;
        quint64 products;
        QString expected;
    };
    // Product bits become PR parameters: 22 is 16 + 4 + 2 and gives AIO, LA and SC, while 16 alone
    // gives SC. In the last case 64 and 128 add nothing. A CTI of 0 leaves out the CTI parameter,
    // and a mode without a base yields the bare query.
    const Case cases[] = {
        {"production update information", QStringLiteral("EN"), 4, WNCenURLMode::updateInfo, 15,
         "https://dl.example/dsc/du/01/DriverUpdateInfo?LG2=EN&CTI=4&PR=INK&PR=AIO&PR=LA&PR=LFP"},
        {"staging update information", QStringLiteral("JA"), 60, WNCenURLMode::stagingUpdateInfo, 32,
         "https://dl.example/dsc/du_abcdefgh12345678/01/DriverUpdateInfo?LG2=JA&CTI=60&PR=SW"},
        {"staging download information", QStringLiteral("EN"), 0, WNCenURLMode::stagingDownloadInfo, 0,
         "https://dl.example/dsc/du_abcdefgh12345678/02/DriverDownloadInfo.do?LG2=EN"},
        {"production download information", QStringLiteral("EN"), 0, WNCenURLMode::downloadInfo, 0,
         "https://dl.example/dsc/du/02/DriverDownloadInfo.do?LG2=EN"},
        {"internal test host", QStringLiteral("EN"), 15, WNCenURLMode::testHostUpdateInfo, 22,
         "http://test.example:90/dsc/du/01/DriverUpdateInfo?LG2=EN&CTI=15&PR=AIO&PR=LA&PR=SC"},
        {"mode 6 is mode 5", QStringLiteral("EN"), 15, WNCenURLMode::testHostUpdateInfoAlso, 22,
         "http://test.example:90/dsc/du/01/DriverUpdateInfo?LG2=EN&CTI=15&PR=AIO&PR=LA&PR=SC"},
        {"mode 0 writes no base", QStringLiteral("EN"), 4, WNCenURLMode::none, 0, "LG2=EN&CTI=4"},
        {"mode 7 writes no base", QStringLiteral("EN"), 4, WNCenURLMode(7), 0, "LG2=EN&CTI=4"},
        {"bits above 32 write nothing", QStringLiteral("EN"), 0, WNCenURLMode::updateInfo, 64 | 128 | 16,
         "https://dl.example/dsc/du/01/DriverUpdateInfo?LG2=EN&PR=SC"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WNCenServerURL::initWithLaunguageCode(c.language, c.cti, c.mode, c.products).urlString(), c.expected)
            << c.what;

    WNCenServerURL noLanguage = WNCenServerURL::initWithLaunguageCode(std::nullopt, 4, WNCenURLMode::updateInfo, 0);
    EXPECT_EQ(noLanguage.languageCode(), QStringLiteral("EN")) << "a missing code keeps the library's language";
    // Clearing the code after construction drops LG2 itself, with no fallback to the library's
    // language. The separator before CTI stays, hence the "?&" below.
    noLanguage.setLanguageCode(std::nullopt);
    EXPECT_EQ(noLanguage.urlString(), QStringLiteral("https://dl.example/dsc/du/01/DriverUpdateInfo?&CTI=4"));
    // The extra JP argument leaves the address unchanged.
    EXPECT_EQ(WNCenServerURL::initWithLaunguageCode(QStringLiteral("EN"), QStringLiteral("JP"), 4, WNCenURLMode::updateInfo, 15)
                  .urlString(),
              WNCenServerURL::initWithLaunguageCode(QStringLiteral("EN"), 4, WNCenURLMode::updateInfo, 15).urlString());
    // In this mode urlString() still holds the bare query, but url() reports no address.
    EXPECT_FALSE(WNCenServerURL::initWithLaunguageCode(QStringLiteral("EN"), 4, WNCenURLMode::none, 0).url());

    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    EXPECT_EQ(WNCenServerAccess::initWithMode(WNCenURLMode::testHostUpdateInfo, 1).url()->toString(),
              QStringLiteral("http://test.example:90/dsc/du/01/DriverUpdateInfo?LG2=JA&CTI=1"))
        << "CTI 1 has no product categories; the language is the library's Japanese one";
}

TEST(WNCenServerURL, productCategoryWithCTI)
{
    // The results are sums of product bits: 15 is 8 + 4 + 2 + 1, 31 adds 16, and 63 adds 32 as
    // well. A CTI without categories gives 0, which writes no PR parameter.
    const std::pair<quint64, quint64> cases[] = {{4, 15},  {45, 15}, {15, 22}, {98, 22}, {58, 32}, {61, 32}, {135, 32},
                                                 {59, 31}, {60, 31}, {81, 31}, {63, 63}, {64, 63}, {1, 0},   {0, 0}};
    for (const auto& [cti, bits] : cases)
        EXPECT_EQ(productCategoryWithCTI(cti), bits) << cti;
}

TEST(WNCenServerAccess, handsTheBodyOnAsUtf8TextOrNone)
{
    TestHttpServer server;
    server.setReply("/text", Reply::ok("caf\xc3\xa9"));
    // A lone 0xE9 opens a longer UTF-8 sequence that does not follow, so this body cannot be
    // decoded.
    server.setReply("/latin1", Reply::ok("caf\xe9"));
    server.setReply("/empty", Reply::ok(""));
    server.setReply("/error", Reply::withStatus(500, "down"));
    struct Outcome
    {
        bool succeeded = false;
        std::optional<QString> text;
        NetfetchError error;
    };
    // Runs one request to its end. Both callbacks share the promise, and just one of them may run:
    // a second set_value would throw, and with neither the wait would not return. The access
    // object is a temporary that is gone before the wait begins, so the request has to outlive it.
    auto fetch = [&server](const char* path) {
        auto promise = std::make_shared<std::promise<Outcome>>();
        WNCenServerAccess(server.url(QString::fromLatin1(path)))
            .access(
                [promise](const std::optional<QString>& text) {
                    promise->set_value({true, text, {}});
                },
                [promise](const NetfetchError& error) {
                    promise->set_value({false, std::nullopt, error});
                });
        return promise->get_future().get();
    };
    const Outcome text = fetch("/text");
    EXPECT_TRUE(text.succeeded);
    EXPECT_EQ(text.text, QStringLiteral("caf\u00e9"));
    const Outcome latin1 = fetch("/latin1");
    EXPECT_TRUE(latin1.succeeded);
    // Undecodable bytes still count as a successful request, but one without text. The empty body
    // below gives a text of length 0 instead.
    EXPECT_EQ(latin1.text, std::nullopt);
    const Outcome empty = fetch("/empty");
    EXPECT_TRUE(empty.succeeded);
    ASSERT_TRUE(empty.text.has_value());
    EXPECT_TRUE(empty.text->isEmpty());
    const Outcome error = fetch("/error");
    EXPECT_FALSE(error.succeeded);
    // An HTTP error status reaches the failure callback as the error's code.
    EXPECT_EQ(error.error.code, 500);
}
