/*
 * Feeds handmade firmware headers through the parser and the data model, and checks two small
 * helpers beside them. Header texts are built from the magic lines, sections and a form feed; the
 * model made from them then compares its file version with a device text, a target version or
 * another header. Answers are 1 for newer, 0 for equal or not comparable and -1 for older, but
 * with several components the last one can hide an earlier -1. Most tests are tables whose "what"
 * text or input is printed when a case fails.
 */
#include "WNStringExtensions.h"
#include "WNTVKDataModel.h"
#include "WNTVKParser.h"
#include "WNVERINFOAccess.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// Both magic lines need CR LF; the table below shows that the same words with bare line feeds are
// refused.
const QByteArray kMagic = "TVK\r\nHALDOR VARNEL VarnelNet Form\r\n";

// A printer or scanner header: the magic lines, then the given section lines (each ended by
// CR LF here), then the form feed and some firmware bytes that must never be read.
QByteArray header(const QByteArray& sections)
{
    // The two bytes after the form feed are not ASCII, so a parser that read past it would refuse
    // the header. The blank after \xfe is needed: the "f" of "firmware" is a hex digit and would
    // otherwise join the escape.
    return kMagic + sections + "\x0c\xff\xfe firmware";
}

// A printer header of file type "11" (format from "D" "7") with extra "A" lines.
QByteArray printerHeader(const QByteArray& fileVersion, const QByteArray& format, const QByteArray& extraA = {})
{
    // The extra lines must come before "[D]" to belong to section A, where the device patterns are
    // looked up.
    return header("[A]\r\n1=\"3\"\r\n2=\"11\"\r\n" + extraA + "[D]\r\n3=\"" + fileVersion + "\"\r\n7=\"" + format + "\"\r\n");
}

int compare(const QByteArray& data, const QString& device)
{
    // ASSERT_NE cannot be used in a function that returns a value. A missing model therefore
    // reports a failure and answers -99, which no expected result equals.
    const auto model = WNTVKDataModel::initWithTVKData(data);
    EXPECT_NE(model, nullptr);
    return model ? model->compareVersion(device) : -99;
}

}  // namespace

TEST(WNTVKParser, readsSectionsAndKeysByTheHeaderRules)
{
    struct Case
    {
        const char* what;
        QByteArray data;
        std::optional<WNTVKInformation> expected;
    };
    // In the last case the second "[a]" is the same section as "[A]", as names are raised to upper
    // case. It replaces the first one whole, so key 2 with "8" is gone and only 1="3" stays,
    // whereas the repeated key 3 inside D merely changes from "x" to "y". Lines before the first
    // section, such as X="before", are dropped; a header left with no named section gives no
    // result at all.
    const Case cases[] = {
        {"form feed first", "\x0cTVK\r\n", std::nullopt},
        {"empty data", "", std::nullopt},
        {"bare line feeds make one line", "TVK\nHALDOR VARNEL VarnelNet Form\n[A]\n1=\"3\"\n", std::nullopt},
        {"wrong magic", "TVK\r\nOTHER Form\r\n[A]\r\n1=\"3\"\r\n", std::nullopt},
        {"not ASCII", kMagic + "[A]\r\n1=\"\xe3\x81\x82\"\r\n", std::nullopt},
        {"no section", kMagic + "1=\"3\"\r\n", std::nullopt},
        {"only an empty-named section", kMagic + "[]\r\n1=\"3\"\r\n", std::nullopt},
        {"lower-case names, blanks around the key, comments and empty lines",
         "# made by hand\r\n\r\nTVK\r\nHALDOR VARNEL VarnelNet Form\r\nX=\"before\"\r\n[abc]\r\n \t key = \"v\" \r\n",
         WNTVKInformation{{"ABC", {{"KEY", "v"}}}}},
        {"= inside quotes, no quotes, empty key and an empty-named section are ignored",
         header("[A]\r\nK=\"a=b\"\r\nN=3\r\n=\"x\"\r\nL=\"ok\"\r\n[]\r\nM=\"lost\"\r\n"),
         WNTVKInformation{{"A", {{"L", "ok"}}}}},
        {"a later section replaces the earlier whole, a later key its value",
         header("[A]\r\n1=\"2\"\r\n2=\"8\"\r\n[D]\r\n3=\"x\"\r\n3=\"y\"\r\n[a]\r\n1=\"3\"\r\n"),
         WNTVKInformation{{"A", {{"1", "3"}}}, {"D", {{"3", "y"}}}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WNTVKParser::parseData(c.data), c.expected) << c.what;
}

TEST(WNTVKDataModel, acceptsOnlyKnownHeaderVersionsAndFileTypes)
{
    struct Case
    {
        QByteArray version;
        QByteArray fileType;
        int kind;  // -1: no model
    };
    // The kind follows from the header version and file type together. The last two rows each
    // change one half of a known pair, and either change is enough to get no model.
    const Case cases[] = {
        {"2", "8", 0}, {"3", "11", 1}, {"3", "13", 2}, {"3", "16", 3}, {"2", "15", 4}, {"4", "11", -1}, {"3", "9", -1},
    };
    for (const Case& c : cases) {
        const auto model
            = WNTVKDataModel::initWithTVKData(header("[A]\r\n1=\"" + c.version + "\"\r\n2=\"" + c.fileType + "\"\r\n"));
        EXPECT_EQ(model ? model->versionCheckKind() : -1, c.kind) << c.version.constData() << " " << c.fileType.constData();
    }
}

TEST(WNTVKDataModel, printerComponentsAnswerOneWhenAnyIsNewer)
{
    struct Case
    {
        QByteArray fileVersion;
        const char* device;
        int expected;
    };
    // Each piece of the format is (offset, length), so "0920" gives "09" and "20". Against "10"
    // and "20" the first is older and the second equal, and the answer is 0, not -1: unless a
    // component is newer, the last one decides. "1019" ends on "19" against "20" and so answers
    // -1. With device "102" the second piece is cut short to "2", and "20" is greater than its own
    // prefix.
    const Case cases[] = {
        {"0920", "1020", 0},   // older, equal
        {"1019", "1020", -1},  // equal, older
        {"0921", "1020", 1},   // older, newer
        {"1020", "1020", 0},   // equal
        {"1020", "102", 1},    // a component that is a prefix of the other is smaller
        {"", "1020", 0},       // no file version
    };
    for (const Case& c : cases)
        EXPECT_EQ(compare(printerHeader(c.fileVersion, "$(0,2),$(2,2)"), QString::fromLatin1(c.device)), c.expected)
            << c.fileVersion.constData() << " vs " << c.device;
}

TEST(WNTVKDataModel, kindZeroCutsByTheDeviceVersionLength)
{
    // Device texts: 17 characters compare (0..4) and (10, 11, 8, 9); 11 characters (4, 5, 2, 3).
    struct Case
    {
        const char* what;
        QByteArray fileVersion;
        const char* device;
        int expected;
    };
    // The reordered characters are compared as one text. For 17 characters, "2144" at 8 to 11 is
    // read as "4421" and beats "3421" from "2134", while "9933" becomes "3399" and loses. For 11
    // characters, "9933" at 2 to 5 becomes "3399" against "3412" from "1234", hence -1, although
    // in plain order it would be greater.
    const Case cases[] = {
        {"17: newer at 10", "AAAAAxyz2144zzzzz", "AAAAAxyz2134zzzzz", 1},
        {"17: characters 12.. do not count", "AAAAAxyz2134QQQQQ", "AAAAAxyz2134zzzzz", 0},
        {"17: 10 and 11 come before 8 and 9", "AAAAAxyz9933zzzzz", "AAAAAxyz2134zzzzz", -1},
        {"17: FY10 versions compare their first 6", "AAAAAB0000.FY10", "AAAAAAxxxxxxxxxxx", 1},
        {"11: 4 and 5 come before 2 and 3", "XX993356789", "XX123456789", -1},
        {"11: newer at 4", "XX124456789", "XX123456789", 1},
        {"11: FY10 versions have no format", "0000.FY10", "XX123456789", 0},
        {"other lengths have no format", "XX124456789", "XX12345678", 0},
    };
    for (const Case& c : cases) {
        // Header version 2 with file type 8 selects kind 0. No key 7 is written, because the cut
        // comes from the device text's length and not from a format in the header.
        const QByteArray data = header("[A]\r\n1=\"2\"\r\n2=\"8\"\r\n[D]\r\n3=\"" + c.fileVersion + "\"\r\n");
        EXPECT_EQ(compare(data, QString::fromLatin1(c.device)), c.expected) << c.what;
    }
}

TEST(WNTVKDataModel, devicePatternsAdmitOrRefuseTheDevice)
{
    struct Case
    {
        const char* what;
        QByteArray extraA;
        QByteArray format;
        int expected;
    };
    const QString device = QStringLiteral("MODEL-X.1020");  // last 11: "ODEL-X.1020"
    // Offsets 8 and 10 cut "10" and "20" from the device and "11" and "20" from the file, so an
    // admitted device always answers 1 and a 0 means it was refused or the format was unusable.
    // Key 16 holds alternatives separated by commas: "NONE" fails, "^MODEL-X" matches. With 14 and
    // 15 both naming the device, 14 admits it and 15 is not consulted.
    const Case cases[] = {
        {"no patterns", "", "$(8,2),$(10,2)", 1},
        {"12 matches the last 11", "12=\"ODEL-?.*\"\r\n", "$(8,2),$(10,2)", 1},
        {"12 sees only the last 11", "12=\"MODEL\"\r\n", "$(8,2),$(10,2)", 0},
        {"16 matches the whole text", "16=\"NONE,^MODEL-X\"\r\n", "$(8,2),$(10,2)", 1},
        {"16 without a match", "16=\"OTHER\"\r\n", "$(8,2),$(10,2)", 0},
        {"15 naming the device refuses", "15=\"X.10\"\r\n", "$(8,2),$(10,2)", 0},
        {"15 naming another passes", "15=\"Y.10\"\r\n", "$(8,2),$(10,2)", 1},
        {"14 takes precedence over 15", "14=\"X.10\"\r\n15=\"X.10\"\r\n", "$(8,2),$(10,2)", 1},
        {"14 without a match", "14=\"Y.10\"\r\n", "$(8,2),$(10,2)", 0},
        {"a broken 12 pattern admits nothing", "12=\"[\"\r\n", "$(8,2),$(10,2)", 0},
        {"a broken 14 pattern admits nothing", "14=\"(\"\r\n", "$(8,2),$(10,2)", 0},
        {"a negative piece invalidates the format", "", "$(-1,2),$(10,2)", 0},
        {"three numbers invalidate the format", "", "$(8,2,1),$(10,2)", 0},
        {"a piece without parentheses invalidates the format", "", "$8,$(10,2)", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(compare(printerHeader("MODEL-X.1120", c.format, c.extraA), device), c.expected) << c.what;
    EXPECT_EQ(compare(printerHeader("MODEL-X.1120", "$(8,2),$(10,2)"), QString()), 0) << "empty device version";
}

TEST(WNTVKDataModel, targetVersionAnswersMinusOneWhenTheDeviceIsOlder)
{
    // The file version "9999" is newer than every device text here, yet the answers vary: with a
    // target given, the header supplies only the format.
    const auto model = WNTVKDataModel::initWithTVKData(printerHeader("9999", "$(0,2),$(2,2)"));
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->compareVersion(QStringLiteral("1020"), QStringLiteral("1021")), -1);
    EXPECT_EQ(model->compareVersion(QStringLiteral("1020"), QStringLiteral("1020")), 0);
    EXPECT_EQ(model->compareVersion(QStringLiteral("1020"), QStringLiteral("1019")), 1);
    // The pieces are "10" against "09" and "20" against "30". The greater first one does not
    // outweigh the smaller second one, the reverse of the rule without a target, where a newer
    // component wins.
    EXPECT_EQ(model->compareVersion(QStringLiteral("1020"), QStringLiteral("0930")), -1) << "any smaller component";
    EXPECT_EQ(model->compareVersion(QStringLiteral("1020"), QString()), 0);
}

TEST(WNTVKDataModel, scannerComponentsCompareByName)
{
    // Key 1 is the component's name, key 3 its version and key 10 the cut applied to the version.
    const QByteArray scanner = header("[A]\r\n1=\"3\"\r\n2=\"13\"\r\n"
                                      "[Z_MAIN]\r\n1=\"ABCD\"\r\n3=\"1.10\"\r\n10=\"$(0,4)\"\r\n"
                                      "[Z_SUB]\r\n1=\"EF\"\r\n3=\"2.00\"\r\n10=\"$(0,4)\"\r\n");
    const auto model = WNTVKDataModel::initWithTVKData(scanner);
    ASSERT_NE(model, nullptr);
    struct Case
    {
        const char* device;
        int expected;
    };
    // A device text is a table of 8-character records, four for the name padded with blanks and
    // four for the version, so lengths 10 and 12 cannot be split. In "ABCD1.20EF  2.00" the main
    // component alone would answer -1, but Z_SUB is equal and comes last, giving 0. When the
    // device has no EF record, as in "ABCD1.20", that component is passed over and the -1 stands.
    const Case cases[] = {
        {"ABCD1.00", 1},          // older main component
        {"ABCD1.10", 0},          // equal
        {"ABCD1.20", -1},         // newer
        {"ABCD1.20EF  1.00", 1},  // one component newer in the file answers 1
        {"ABCD1.20EF  2.00", 0},  // the last visited component's answer (Z_SUB, equal)
        {"ABCD1.00XX", 0},        // 10 characters: no record table
        {"ABCD1.00AAAA", 0},      // 12 characters: no record table
        {"WXYZ1.00", 0},          // no record for the header's components
    };
    for (const Case& c : cases)
        EXPECT_EQ(model->compareVersion(QString::fromLatin1(c.device)), c.expected) << c.device;
    // The target is compared with the device's version, not with the header's 1.10: device 1.00 is
    // older than it, device 1.20 newer.
    EXPECT_EQ(model->compareVersion(QStringLiteral("ABCD1.00"), QStringLiteral("1.10")), -1);
    EXPECT_EQ(model->compareVersion(QStringLiteral("ABCD1.20"), QStringLiteral("1.10")), 1);

    const auto older = WNTVKDataModel::initWithTVKData(
        header("[A]\r\n1=\"3\"\r\n2=\"13\"\r\n[Z_MAIN]\r\n1=\"ABCD\"\r\n3=\"1.00\"\r\n10=\"$(0,4)\"\r\n"));
    ASSERT_NE(older, nullptr);
    EXPECT_EQ(model->compareVersionWithTVKDataModel(*older), 1);
    // Each of the other's components is asked in turn; the last (EF, unknown to `older`) answers 0.
    EXPECT_EQ(older->compareVersionWithTVKDataModel(*model), 0);
}

TEST(WNTVKDataModel, printerAgainstAnotherHeaderAndTheSerialisedForm)
{
    const auto newer = WNTVKDataModel::initWithTVKData(printerHeader("1120", "$(0,2),$(2,2)"));
    const auto older = WNTVKDataModel::initWithTVKData(printerHeader("1020", "$(0,2),$(2,2)"));
    const auto noVersion = WNTVKDataModel::initWithTVKData(header("[A]\r\n1=\"3\"\r\n2=\"11\"\r\n"));
    ASSERT_TRUE(newer && older && noVersion);
    EXPECT_EQ(newer->compareVersionWithTVKDataModel(*older), 1);
    // Not -1, by the rule of the last component: "10" is older than "11", but "20" equals "20".
    EXPECT_EQ(older->compareVersionWithTVKDataModel(*newer), 0);
    // A header with a version counts as newer than one that has none.
    EXPECT_EQ(older->compareVersionWithTVKDataModel(*noVersion), 1);

    const auto copy = WNTVKDataModel::initWithDictionary(newer->dictionaryRepresentation());
    EXPECT_EQ(copy->versionCheckKind(), 1);
    EXPECT_EQ(copy->information(), newer->information());
    // Unlike raw header data, an empty dictionary still yields a model, and its kind falls back to
    // 0.
    EXPECT_EQ(WNTVKDataModel::initWithDictionary({})->versionCheckKind(), 0);
}

TEST(WNStringExtensions, stringBy4byteAlignmentPadsToFour)
{
    // Empty text is padded to four blanks, while text longer than four gives an empty result and
    // is not cut.
    const std::pair<const char*, const char*> cases[] = {{"A", "A   "}, {"", "    "}, {"ABCD", "ABCD"}, {"ABCDE", ""}};
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(WNStringExtensions::stringBy4byteAlignment(QString::fromLatin1(text)), QString::fromLatin1(expected)) << text;
}

TEST(WNVERINFOAccess, readsTheVersionOfTheFirstVersionLine)
{
    struct Case
    {
        const char* what;
        QByteArray contents;
        std::optional<QString> expected;
    };
    // Only the first line starting with the key is used, and its version is what follows the last
    // comma; when that is "A1", the good line after it is not tried. The explicit sizes 47 and 19
    // are needed because a QByteArray made from a plain literal stops at the first NUL. A NUL does
    // not end the line: in the last case the text after the last comma is "x", so there is no
    // version.
    const Case cases[] = {
        {"carriage return at the end", "DriverVer=05/20/2019,1.20.0.0\r\n", QStringLiteral("1.20.0.0")},
        {"letters after the last comma end the search", "DriverVer=05/20/2019,A1\nDriverVer=05/20/2019,1.0\n", std::nullopt},
        {"second line", "[Version]\nDriverVer=01/01/2020,x,2.1\\3\n", QStringLiteral("2.1\\3")},
        {"no comma", "DriverVer=1.0\n", std::nullopt},
        {"key not at the line's start", " DriverVer=a,1.0\n", std::nullopt},
        {"NUL inside the line", QByteArray("DriverVer=05/20/2019\0,1.20.0.0\nDriverVer=x,9.9\n", 47), QStringLiteral("1.20.0.0")},
        {"NUL after the version", QByteArray("DriverVer=a,1.0\0,x\n", 19), std::nullopt},
    };
    for (const Case& c : cases) {
        QTemporaryDir folder;
        QFile file(folder.filePath(QStringLiteral("VERINFO.QVT")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.contents);
        // Closing writes out the buffered bytes before the reader opens the file.
        file.close();
        const auto reader = WNVERINFOAccess::initWithPath(folder.path());
        ASSERT_NE(reader, nullptr) << c.what;
        EXPECT_EQ(reader->driverVersion(), c.expected) << c.what;
    }

    QTemporaryDir empty;
    EXPECT_EQ(WNVERINFOAccess::initWithPath(empty.path()), nullptr);
    QTemporaryDir piped;  // a pipe at the file's place is refused, not waited on
    // Opening a pipe for reading normally waits for a writer, and there is none here, so a reader
    // that tried it would hang the test.
    ASSERT_EQ(::mkfifo(QFile::encodeName(piped.filePath(QStringLiteral("VERINFO.QVT"))).constData(), 0600), 0);
    EXPECT_EQ(WNVERINFOAccess::initWithPath(piped.path()), nullptr);
    EXPECT_EQ(WNVERINFOAccess::initWithPath(QString()), nullptr);
}
