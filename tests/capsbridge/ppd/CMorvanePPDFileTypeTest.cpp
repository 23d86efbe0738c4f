/*
 * Checks how a PPD is opened, read and let go through CMorvanePPDFileType. Text comes from a
 * fixture, a gzip copy, memory or a record libcups has already opened, and the same queries are
 * then put to the result. Further tests follow the attributes read from it: localized values are
 * decoded, specifiers are split into conditions, and a profile is picked by comparing those
 * conditions with a setting. The string splitter is also tested alone, on ranges of plain text.
 */
#include "CMorvanePPDFileType.h"
#include "CMorvanePPDICCProfileAttributeManager.h"
#include "CMorvanePPDOptionManager.h"
#include "CMorvanePPDValueConvertAttribute.h"
#include "CMorvaneResult.h"
#include "CMorvaneStringSplitter.h"
#include "PPDFixture.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// A file that does not open is recorded with EXPECT rather than ASSERT, because ASSERT returns
// without a value and cannot be used in a function that returns one. The test then goes on with
// empty bytes.
std::string fixtureBytes(const std::string& name)
{
    QFile file(QString::fromStdString(std::string(LUMICRAFT_FIXTURES_DIR) + "/ppd/" + name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll().toStdString();
}

// The identity is pasted in between complete lines, so it must be whole PPD lines, each with its
// own line end. The rest describes one page size, A4, with its imageable area and dimension.
std::string minimalPPD(const std::string& identity)
{
    return "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*LanguageVersion: English\n"
           "*LanguageEncoding: ISOLatin1\n*Manufacturer: \"Varnel\"\n"
        + identity
        + "*OpenUI *PageSize/Media Size: PickOne\n*DefaultPageSize: A4\n"
          "*PageSize A4/A4: \"<</PageSize[595 842]>>setpagedevice\"\n*CloseUI: *PageSize\n"
          "*ImageableArea A4: \"18 36 577 824\"\n*PaperDimension A4: \"595 842\"\n";
}

}  // namespace

TEST(CMorvanePPDFileType, answersTheIdentityOfThePrinter)
{
    auto authored = openFixturePPD("authored.ppd");
    ASSERT_TRUE(authored);
    std::string text;
    ASSERT_EQ(authored->modelName(text), 0);
    EXPECT_EQ(text, "Varnel  KM-10 Series");
    ASSERT_EQ(authored->deviceID(text), 0);
    EXPECT_EQ(text, "KM-10 Series");  // both spaces after the manufacturer go
    EXPECT_EQ(authored->apAirPrint(text), CMorvaneResult::kCannotCreate);
    ASSERT_EQ(authored->cupsFax(text), 0);
    EXPECT_EQ(text, "False");
    EXPECT_FALSE(authored->isSupportCustomPaper());

    auto generated = openFixturePPD("everywhere-photo.ppd");
    ASSERT_TRUE(generated);
    ASSERT_EQ(generated->manufacturer(text), 0);
    EXPECT_EQ(text, "Varnel");
    ASSERT_EQ(generated->deviceID(text), 0);
    EXPECT_EQ(text, "Printer");  // "(Printer)" without its parentheses; no manufacturer to cut

    // Without an opened PPD, a text query reports an error and a count answers 0, so callers need
    // no separate check before asking.
    CMorvanePPDFileType empty;
    EXPECT_EQ(empty.modelName(text), CMorvaneResult::kCannotCreate);
    EXPECT_EQ(empty.attributeCountForKeyword("Product"), 0);
}

TEST(CMorvanePPDFileType, recognisesDriverlessQueues)
{
    struct Case
    {
        const char* identity;
        bool driverless;
    };
    // Each case differs in one clue: the PPD's file name, the end of the nickname, the word
    // driverless inside it, or a true APAirPrint. The last case shows that "IPP Everywhere" counts
    // only at the end of the nickname, since "(old)" after it makes the answer false.
    const Case cases[] = {
        {"*PCFileName: \"ippeve.ppd\"\n*NickName: \"Printer\"\n", true},
        {"*PCFileName: \"drvless.ppd\"\n*NickName: \"Printer\"\n", true},
        {"*PCFileName: \"X.PPD\"\n*NickName: \"KM-30 Series - IPP Everywhere\"\n", true},
        {"*PCFileName: \"X.PPD\"\n*NickName: \"Varnel KM-30, driverless, cups-filters 1.28\"\n", true},
        {"*PCFileName: \"X.PPD\"\n*NickName: \"KM-30\"\n*APAirPrint: True\n", true},
        {"*PCFileName: \"X.PPD\"\n*NickName: \"KM-30\"\n*APAirPrint: False\n", false},
        {"*PCFileName: \"X.PPD\"\n*NickName: \"KM-30 - IPP Everywhere (old)\"\n", false},
    };
    for (const Case& testCase : cases) {
        CMorvanePPDFileType file;
        ASSERT_EQ(file.setPPDData(minimalPPD(testCase.identity)), 0) << testCase.identity;
        EXPECT_EQ(file.isDriverlessPrinter(), testCase.driverless) << testCase.identity;
    }
    EXPECT_TRUE(openFixturePPD("everywhere-plain.ppd")->isDriverlessPrinter());
    EXPECT_FALSE(openFixturePPD("authored.ppd")->isDriverlessPrinter());
}

TEST(CMorvanePPDFileType, opensPlainGzipAndInMemoryTextAlike)
{
    QTemporaryDir folder;
    const QString plain = QString::fromStdString(std::string(LUMICRAFT_FIXTURES_DIR) + "/ppd/authored.ppd");
    const QString zipped = folder.filePath("authored.ppd.gz");
    // With -c gzip writes to its standard output and leaves the fixture alone; the output lands in
    // the temporary folder, which goes with the test. The program must be found on the PATH,
    // otherwise waitForFinished returns false.
    QProcess gzip;
    gzip.setStandardOutputFile(zipped);
    gzip.start("gzip", {"-c", plain});
    ASSERT_TRUE(gzip.waitForFinished());
    ASSERT_EQ(gzip.exitCode(), 0);

    CMorvanePPDFileType fromGzip;
    ASSERT_EQ(fromGzip.setGZippedPPDFilePath(zipped.toStdString()), 0);
    CMorvanePPDFileType fromBytes;
    ASSERT_EQ(fromBytes.setPPDData(fixtureBytes("authored.ppd")), 0);
    // Both ways of opening must give the counts of the same PPD, and the option manager must be
    // built as well, not just the libcups record.
    for (CMorvanePPDFileType* file : {&fromGzip, &fromBytes}) {
        EXPECT_EQ(file->pageSizeCount(), 3);
        EXPECT_EQ(file->attributeCountForKeyword("cupsICCProfile"), 2);
        ASSERT_TRUE(file->ppdOptionManager());
        EXPECT_TRUE(file->ppdOptionManager()->ppdOptionForKeyword("MediaType"));
    }
}

TEST(CMorvanePPDFileType, restoresTheMarksItWasOpenedWith)
{
    const auto file = openFixturePPD("everywhere-photo.ppd");
    ASSERT_TRUE(file);
    ppd_file_t* record = file->ppdFileType();
    // Writes the marks out as one text so that two states can be compared. Sizes are listed
    // besides the options because libcups keeps a page size mark in two places, on the choice and
    // on the size record; restoring only one of them would show here.
    const auto marks = [&] {
        std::string text;
        for (ppd_option_t* option = ppdFirstOption(record); option; option = ppdNextOption(record)) {
            const ppd_choice_t* marked = ppdFindMarkedChoice(record, option->keyword);
            text += std::string(option->keyword) + "=" + (marked ? marked->choice : "") + ";";
        }
        for (int index = 0; index < record->num_sizes; ++index)
            text += record->sizes[index].marked ? std::string(record->sizes[index].name) + ";" : "";
        return text;
    };
    const std::string opened = marks();
    // Marking the defaults and then Letter moves the record away from its opening state. The check
    // that the text differs comes before the restore, as otherwise a restore that did nothing
    // would pass.
    ppdMarkDefaults(record);
    ppdMarkOption(record, "PageSize", "Letter");
    ASSERT_NE(marks(), opened);
    file->restoreOpeningMarks();
    EXPECT_EQ(marks(), opened);
}

TEST(CMorvanePPDFileType, refusesGarbageAndTruncatedText)
{
    // The text searched for is 19 characters long, so the cut 21 characters on keeps two more
    // after the 5. Should the fixture lose that line, npos + 21 wraps round to 20 and the case
    // silently becomes a 20 byte prefix.
    const std::string authored = fixtureBytes("authored.ppd");
    // Cut in the middle of a line libcups checks.
    const std::string truncated = authored.substr(0, authored.find("*OrderDependency: 5") + 21);
    // The count and character constructor gives 300 real NUL bytes; a literal converted to a
    // string would end at its first NUL.
    const std::string cases[] = {"", "not a PPD at all\n", std::string(300, '\0'), truncated};
    for (const std::string& bytes : cases) {
        // A refused text must leave the object as if nothing had been opened, with a null record
        // and no sizes. The size is printed on failure because the bytes may be unreadable.
        CMorvanePPDFileType file;
        EXPECT_EQ(file.setPPDData(bytes), CMorvaneResult::kCannotCreate) << bytes.size();
        EXPECT_EQ(file.ppdFileType(), nullptr);
        EXPECT_EQ(file.pageSizeCount(), 0);
    }
    CMorvanePPDFileType missing;
    EXPECT_EQ(missing.setPPDFilePath("/nonexistent/printer.ppd"), CMorvaneResult::kCannotCreate);
    EXPECT_EQ(missing.setGZippedPPDFilePath("/nonexistent/printer.ppd.gz"), CMorvaneResult::kCannotCreate);
}

TEST(CMorvanePPDFileType, adoptedRecordStaysOpenAndAnotherOpenReplacesTheFirst)
{
    // The test opens this record itself and stays its owner: setPPDFileType only borrows it. The
    // count going from 3 to 1 shows that the second open replaced the first.
    ppd_file_t* record = ppdOpenFile((std::string(LUMICRAFT_FIXTURES_DIR) + "/ppd/authored.ppd").c_str());
    ASSERT_NE(record, nullptr);
    {
        CMorvanePPDFileType file;
        ASSERT_EQ(file.setPPDFileType(record), 0);
        EXPECT_EQ(file.pageSizeCount(), 3);
        ASSERT_EQ(file.setPPDFilePath(std::string(LUMICRAFT_FIXTURES_DIR) + "/ppd/bad-icc.ppd"), 0);
        EXPECT_EQ(file.pageSizeCount(), 1);
    }
    // Neither the second open nor the destruction closed the adopted record.
    EXPECT_EQ(record->num_sizes, 3);
    // Looking up an attribute reads the record's own memory, which would be freed by now had the
    // object closed it. The one ppdClose belongs to the test.
    EXPECT_NE(ppdFindAttr(record, "Product", nullptr), nullptr);
    ppdClose(record);
}

TEST(CMorvanePPDAttribute, decodesLocalizedValuesAndRefusesBadEscapes)
{
    auto file = openFixturePPD("authored.ppd");
    auto attribute = file->attributeForKeyword("VarnelKRIJLocalizedString");
    ASSERT_TRUE(attribute);
    // The literal is split after \x82 because a hex escape takes in every hex digit that follows,
    // and A and B are hex digits.
    EXPECT_EQ(attribute->valueString(),
              "\xE3\x81\x82"
              "ABA");  // U+3042, the join, and 0x41

    std::string replaced;
    // Digits that are not hexadecimal and a closing bracket with no opening one are refused, while
    // an opening bracket that is never closed stays as plain text.
    EXPECT_EQ(CMorvanePPDValueConvertAttribute::hexDataReplacedString("x<zz>y", replaced), CMorvaneResult::kCannotCreate);
    EXPECT_EQ(CMorvanePPDValueConvertAttribute::hexDataReplacedString("a>b<41>", replaced), CMorvaneResult::kCannotCreate);
    ASSERT_EQ(CMorvanePPDValueConvertAttribute::hexDataReplacedString("no escapes <", replaced), 0);
    EXPECT_EQ(replaced, "no escapes <");
    // A backslash goes only together with the line end after it, also twice in a row; the one
    // before c stays.
    EXPECT_EQ(CMorvanePPDValueConvertAttribute::backslashEnterRemovedString("a\\\n\\\nb\\c"), "ab\\c");

    EXPECT_TRUE(file->attributeValueStringsForKeyword("NoSuchAttribute").empty());
    // Indexes start at 0, so with two profiles index 2 is already past the end. The specifier
    // lookup below minds the case, unlike the lookup by keyword.
    EXPECT_EQ(file->attributeForKeyword("cupsICCProfile", 2), nullptr);
    auto byName = file->attributeForKeywordAndSpecifier("cupsICCProfile", "RGB..720dpi");
    ASSERT_TRUE(byName);
    EXPECT_EQ(byName->valueString(), "any.icc");
    EXPECT_EQ(file->attributeForKeywordAndSpecifier("cupsICCProfile", "rgb..720dpi"), nullptr);
}

TEST(CMorvaneStringSplitter, splitsKeywordsChoicesAndConditions)
{
    using namespace CMorvaneStringSplitter;
    const std::string text = "*MediaType Glossy extra";
    std::string keyword;
    std::string choice;
    // The range is a start and a length. Words after the choice are dropped, and a keyword without
    // a choice empties the string left by the call before.
    separateKeywordAndChoiceFromString(text, {0, long(text.size())}, keyword, choice);
    EXPECT_EQ(keyword, "MediaType");
    EXPECT_EQ(choice, "Glossy");
    separateKeywordAndChoiceFromString("*Duplex", {0, 7}, keyword, choice);
    EXPECT_EQ(keyword, "Duplex");
    EXPECT_EQ(choice, "");

    const std::string words = " *a  *b c ";
    EXPECT_EQ(keywordsFromString(words, {0, long(words.size())}), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(valuesFromString(words, {0, long(words.size())}), (std::vector<std::string>{"*a", "*b", "c"}));

    // A keyword given twice keeps its first place among the keys but takes the later choice, so
    // MediaType answers Glossy and not Plain.
    const std::string starred = "*MediaType Plain *MediaType Glossy *Resolution 360dpi";
    const auto conditions = conditionDictionaryFromString(starred, {0, long(starred.size())});
    EXPECT_EQ(conditions.keys(), (std::vector<std::string>{"MediaType", "Resolution"}));
    EXPECT_EQ(*conditions.find("MediaType"), "Glossy");
    const std::string lines = "*A x\n*B \"y z\"";
    std::vector<std::string> keys;
    std::vector<std::string> choices;
    separatekeywordsAndChoicesFromString(lines, {0, long(lines.size())}, &keys, &choices);
    EXPECT_EQ(keys, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(choices, (std::vector<std::string>{"x", "\"y"}));  // quotes do not group

    // The search starts after the position passed in, so -1 begins at the first character. When no
    // separator is left the call returns false, yet the token holds the rest: "cd", at 3 with
    // length 2. A loop that stops on false must still use that last token.
    long found = 0;
    CMorvaneStringRange token;
    EXPECT_TRUE(nextSeparateString("ab.cd", {0, 5}, -1, ".", found, token));
    EXPECT_EQ(found, 2);
    EXPECT_FALSE(nextSeparateString("ab.cd", {0, 5}, found, ".", found, token));
    EXPECT_EQ(found, -1);
    EXPECT_EQ(token.location, 3);
    EXPECT_EQ(token.length, 2);
}

TEST(CMorvanePPDICCProfileAttributeManager, picksTheFirstProfileWhoseConditionsHold)
{
    auto file = openFixturePPD("authored.ppd");
    auto manager = file->ppdICCProfileAttributeManager();
    ASSERT_TRUE(manager);
    const auto profiles = manager->ppdICCProfileAttributes();
    ASSERT_EQ(profiles.size(), 2u);
    // An empty middle part of the specifier sets no condition on the media, which leaves two
    // conditions instead of three.
    EXPECT_EQ(profiles[1]->conditionOptions(), (std::vector<std::string>{"ColorModel", "Resolution"}));
    EXPECT_EQ(profiles[1]->conditionChoices(), (std::vector<std::string>{"RGB", "720dpi"}));

    // At 360dpi the second profile fails on the resolution, so the first one answers. With Plain
    // at 720dpi the second fits whatever the media, and with Gray neither does, which gives null.
    CMorvaneOrderedMap<std::string> setting;
    setting.set("ColorModel", "RGB");
    setting.set("MediaType", "Glossy");
    setting.set("Resolution", "360dpi");
    ASSERT_TRUE(manager->ppdICCProfileAttributeIncludeSetting(setting));
    EXPECT_EQ(manager->ppdICCProfileAttributeIncludeSetting(setting)->iccProfilePath(), "glossy.icc");
    setting.set("MediaType", "Plain");
    setting.set("Resolution", "720dpi");
    EXPECT_EQ(manager->ppdICCProfileAttributeIncludeSetting(setting)->iccProfileName(), "Any Media Profile");
    setting.set("ColorModel", "Gray");
    EXPECT_EQ(manager->ppdICCProfileAttributeIncludeSetting(setting), nullptr);

    // A specifier without exactly three parts leaves the file without a profile manager.
    auto bad = openFixturePPD("bad-icc.ppd");
    ASSERT_TRUE(bad);
    EXPECT_EQ(bad->ppdICCProfileAttributeManager(), nullptr);
    // The refused specifier costs only the profile manager; the page sizes of the same file can
    // still be read.
    EXPECT_EQ(bad->pageSizeCount(), 1);
}

TEST(CMorvanePPDFileType, manyAttributesOfOneKeywordAnswerInPPDOrderWhateverTheCase)
{
    // The running number goes into the specifier, the name and the path, so an answer tells which
    // line it came from: index 19999 must give /p19999.icc, and index 20000 is past the end.
    constexpr int profiles = 20000;
    std::string text = minimalPPD("*NickName: \"Varnel Many\"\n");
    for (int i = 0; i < profiles; ++i)
        text += "*cupsICCProfile RGB." + std::to_string(i) + ".720dpi/P" + std::to_string(i) + ": \"/p" + std::to_string(i)
            + ".icc\"\n";
    CMorvanePPDFileType file;
    ASSERT_EQ(file.setPPDData(text), CMorvaneResult::kSuccess);
    EXPECT_EQ(file.attributeCountForKeyword("cupsICCProfile"), profiles);
    EXPECT_EQ(file.attributeCountForKeyword("CUPSICCPROFILE"), profiles);
    ASSERT_TRUE(file.attributeForKeyword("cupsiccprofile", profiles - 1));
    EXPECT_EQ(file.attributeForKeyword("cupsICCProfile", profiles - 1)->valueString(), "/p19999.icc");
    EXPECT_EQ(file.attributeForKeyword("cupsICCProfile", profiles), nullptr);
    EXPECT_EQ(file.attributeForKeywordAndSpecifier("cupsICCProfile", "RGB.12345.720dpi")->valueString(), "/p12345.icc");
    // Each specifier here has exactly three parts, as in RGB.12345.720dpi, which the manager needs
    // to exist at all.
    ASSERT_TRUE(file.ppdICCProfileAttributeManager());
    EXPECT_EQ(file.ppdICCProfileAttributeManager()->ppdICCProfileAttributes().size(), size_t(profiles));
}
