#include "KRScheme.h"

#include "KRShortIdentifier.h"

#include <gtest/gtest.h>

namespace {

// One link and what must be read from it. A null name or category means the link is still accepted
// but that value is absent.
struct SchemeCase
{
    const char* link;
    // The leading digits of the host count: "2x" gives 2, and "host" gives 0.
    quint64 projectType;
    // "top" is 1, "select" 2 and "edit" 3; an unknown or missing path part gives 0.
    int operation;
    // Type 1 needs only TID, giving abc.lcpx. Type 2 also needs SID, giving abc_A4.lcpx, and has
    // no name without it.
    const char* templateName;  // nullptr: none
    // A value that is no short id is dropped: in "TCA=a=b=c" the value is "a=b=c", so no category
    // is left.
    const char* topCategory;   // nullptr: none
};

const SchemeCase kCases[] = {
    {"lumicraft://2/edit?TID=abc&SID=A4", 2, 3, "abc_A4.lcpx", nullptr},
    {"lumicraft://1/edit?TID=abc", 1, 3, "abc.lcpx", nullptr},
    {"lumicraft://2/edit?TID=abc", 2, 3, nullptr, nullptr},
    {"lumicraft://7/select?TCA=x", 7, 2, nullptr, nullptr},
    {"lumicraft://1/", 1, 0, nullptr, nullptr},
    {"lumicraft://1", 1, 0, nullptr, nullptr},
    {"lumicraft://1/top?TCA=LA", 1, 1, nullptr, "LA"},
    {"lumicraft://1/other?TCA=LA", 1, 0, nullptr, "LA"},
    {"lumicraft://host/edit?TID=abc", 0, 3, nullptr, nullptr},
    {"lumicraft://2x/edit?TID=abc&SID=A4", 2, 3, "abc_A4.lcpx", nullptr},
    // Later duplicates win; the first "=" splits; parts without "=" are ignored.
    {"lumicraft://1/top?TCA=first&TCA=second", 1, 1, nullptr, "second"},
    {"lumicraft://1/top?TCA=a=b=c&flag", 1, 1, nullptr, nullptr},
    // Escapes are never decoded; a category id is a short id only, else none.
    {"lumicraft://1/top?TCA=Photo%20Cards", 1, 1, nullptr, nullptr},
    {"lumicraft://1/top?TCA=%E5%B9%B4%E8%B3%80", 1, 1, nullptr, nullptr},
    // An id that would leave its folder is no id.
    {"lumicraft://2/edit?TID=../../Documents/x&SID=A4", 2, 3, nullptr, nullptr},
    {"lumicraft://1/edit?TID=..", 1, 3, nullptr, nullptr},
    {"lumicraft://2/edit?TID=abc&SID=a/b", 2, 3, nullptr, nullptr},
    {"lumicraft://1/edit?TID=", 1, 3, nullptr, nullptr},
    // As copied from a browser's address bar.
    {"lumicraft://1/select?TCA=IC&SCA=IC_01#", 1, 2, nullptr, "IC"},
    {"lumicraft://2/edit?TID=T-100_b&SID=L&PID=gallery%2F3", 2, 3, "T-100_b_L.lcpx", nullptr},
};

}  // namespace

TEST(KRScheme, readsTheTableOfRequests)
{
    for (const SchemeCase& c : kCases) {
        SCOPED_TRACE(c.link);
        const auto scheme = KRScheme::initWithSchemeString(QString::fromUtf8(c.link));
        ASSERT_TRUE(scheme.has_value());
        EXPECT_EQ(quint64(scheme->projectType()), c.projectType);
        EXPECT_EQ(scheme->operationType(), c.operation);
        EXPECT_EQ(scheme->templateName(), c.templateName ? QString::fromUtf8(c.templateName) : QString());
        // A null and an empty QString compare equal, so the line above cannot tell them apart; an
        // absent name has to be null.
        EXPECT_EQ(scheme->templateName().isNull(), c.templateName == nullptr);
        EXPECT_EQ(scheme->topCategoryID(), c.topCategory ? QString::fromUtf8(c.topCategory) : QString());
        EXPECT_EQ(scheme->hasTemplateID(), !scheme->templateID().isEmpty());
    }
}

TEST(KRScheme, keepsTheRawQueryAndPath)
{
    const auto scheme = KRScheme::initWithSchemeString("lumicraft://2/edit/more?TID=abc&SID=A4&PID=p%3D1&novalue");
    ASSERT_TRUE(scheme.has_value());
    // The host "2" is the project type and is not part of the path.
    EXPECT_EQ(scheme->pathComponents(), (QStringList{"edit", "more"}));
    // "novalue" has no "=" and is left out, while "p%3D1" stays as written.
    const QMap<QString, QString> expected{{"TID", "abc"}, {"SID", "A4"}, {"PID", "p%3D1"}};
    EXPECT_EQ(scheme->querys(), expected);
    EXPECT_EQ(scheme->querys().value("PID"), "p%3D1");
    // The raw PID is kept in the query map, but its percent sign makes it no short id, so the
    // gallery page is absent.
    EXPECT_TRUE(scheme->galleryPageID().isNull());
    EXPECT_TRUE(scheme->hasPaperSizeID());
    EXPECT_EQ(scheme->url(), "lumicraft://2/edit/more?TID=abc&SID=A4&PID=p%3D1&novalue");
}

// Web pages hand their links over as QUrl, which reads the numeric host as an IPv4 address.
TEST(KRScheme, aLinkFromAWebPageKeepsItsProjectTypeQueryAndPath)
{
    for (const char* link : {"lumicraft://1/edit?TCA=LA&TID=LA_SP_0001", "lumicraft://2/edit/more?TID=abc&SID=A4&PID=p%3D1"}) {
        const QUrl url(QString::fromLatin1(link));
        ASSERT_NE(url.host(), QStringLiteral("1")) << "QUrl still rewrites the host";
        const auto scheme = KRScheme::initWithURL(url);
        ASSERT_TRUE(scheme.has_value()) << link;
        EXPECT_EQ(scheme->url(), QString::fromLatin1(link));
    }
    EXPECT_FALSE(KRScheme::initWithURL(QUrl("https://1/top")).has_value());
}

// The scheme is matched with its case and needs "://" right after it; a space anywhere refuses the
// whole link instead of dropping one value.
TEST(KRScheme, refusesStringsOutsideTheRegisteredSchemes)
{
    for (const char* link :
         {"Lumicraft://1/top?TCA=LA", "LUMICRAFT://2/edit?TID=abc&SID=A4", "https://1/top", "lumicraftx://1/top",
          "lumicraft:1/top", "lumicraft", "", "file:///home/user/a.lcpx", "lumicraft://1/top?TCA=a b"}) {
        EXPECT_FALSE(KRScheme::initWithSchemeString(QString::fromUtf8(link)).has_value()) << link;
    }
    EXPECT_TRUE(KRScheme::registeredSchemes().contains("lumicraft"));
}

TEST(KRScheme, idsGoingOnToAnalyticsAreShortIdsOrAbsent)
{
    // Tests the length limit on both sides: this value is accepted, and one more character is
    // refused.
    const QString longest(KRShortIdentifier::maximumLength, u'a');
    struct Case
    {
        QString value;
        bool accepted;
    };
    const Case cases[] = {
        {"LA_PHOTO", true},
        {"LA_PHOTO_MULTI", true},
        {"g7", true},
        {"T-100.b", true},
        {longest, true},
        {longest + u'a', false},
        {"", false},
        {"a b", false},
        {"p%3D1", false},
        {"x\",\"events\":[", false},
        {QString::fromUtf8("\u5e74\u8cc0"), false},
        {"a/b", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.toStdString());
        // The same value goes into three fields, so each of them is shown to apply the rule.
        const auto scheme
            = KRScheme::initWithSchemeString("lumicraft://1/select?TCA=" + c.value + "&SCA=" + c.value + "&PID=" + c.value);
        // A value with a space is no link at all; the id rule is checked on the rest.
        if (scheme) {
            EXPECT_EQ(!scheme->topCategoryID().isEmpty(), c.accepted);
            EXPECT_EQ(!scheme->subCategoryID().isEmpty(), c.accepted);
            EXPECT_EQ(!scheme->galleryPageID().isEmpty(), c.accepted);
        }
        // The quick-print tool's clip label follows the same rule.
        EXPECT_EQ(KRShortIdentifier::acceptedOrAbsent(c.value), c.accepted ? c.value : QString());
    }
    // These fixed labels have to pass the rule unchanged, or they would be reported as absent.
    for (const char* label : {"Block", "Window", "Full"})
        EXPECT_EQ(KRShortIdentifier::acceptedOrAbsent(label), QString::fromLatin1(label));
}
