/*
 * Sends address lists through a real file into the importer and checks which files it refuses,
 * with what code and line, how it decodes the text, and what records come out. The fixture writes
 * bytes into its temporary folder, loads them and hands back the list, or nothing on a refusal.
 * The tests outside the fixture call the header matching and the name splitting directly, so a
 * failure there points at the rule and not at file handling. Codes and limits come from the
 * importer's own constants, so the expectations follow when a limit is moved.
 */
#include "KRImportAddressBook.h"

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// Googletest builds a new fixture for each test, so files of one test cannot reach another; within
// a test, a second import under the same name overwrites the first.
class KRImportAddressBookTest : public ::testing::Test
{
protected:
    // Writes the bytes to a file of that name and imports it.
    std::optional<QList<KRAddressDataInfo>> import(const QByteArray& bytes, const QString& name = QStringLiteral("list.csv"),
                                                   WNError* error = nullptr)
    {
        const QString path = mDir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return std::nullopt;
        file.write(bytes);
        // Closing flushes Qt's write buffer; the importer opens the path on its own and could
        // otherwise read a short file.
        file.close();
        KRImportAddressBook book(path);
        // Nothing comes back both when the file could not be written and when it was refused, so a
        // test that must know the reason passes an error and checks its code.
        if (!book.load(error))
            return std::nullopt;
        return book.addressList();
    }
    std::optional<QList<KRAddressDataInfo>> importText(const QString& text) { return import(text.toUtf8()); }

    QTemporaryDir mDir;
};

// The Japanese encodings used below come from ICU, so Qt must be built with it.
QByteArray encoded(const QString& text, const char* encoding)
{
    QStringEncoder encoder(encoding);
    const QByteArray bytes = encoder.encode(text);
    // The encoder replaces a character that the encoding lacks and carries on, so without this
    // check a test could run on bytes that no longer hold its text.
    EXPECT_FALSE(encoder.hasError()) << encoding;
    return bytes;
}

}  // namespace

TEST_F(KRImportAddressBookTest, refusesOtherExtensionsAndFilesWithoutAddresses)
{
    // The same valid content goes under three names, so the refusals can come from the extension
    // alone. It is compared with case, which is why a.CSV is refused.
    const QByteArray good = QStringLiteral("姓,名\n山田,太郎\n").toUtf8();
    EXPECT_TRUE(import(good, QStringLiteral("a.csv")).has_value());
    EXPECT_FALSE(import(good, QStringLiteral("a.CSV")).has_value());
    EXPECT_FALSE(import(good, QStringLiteral("a.txt")).has_value());
    // Neither of these files exists; the type is worked out from the name before anything is
    // opened.
    EXPECT_EQ(KRImportAddressBook(QStringLiteral("x.CSV")).fileType(), KRImportAddressBook::notSupported);
    EXPECT_EQ(KRImportAddressBook(QStringLiteral("x.qad")).fileType(), KRImportAddressBook::addressArchive);

    // One refused text with the code it must give; line counts from 1 and is 0 when the refusal
    // concerns the file as a whole.
    struct Case
    {
        const char* text;
        int code;
        qint64 line;
    };
    const Case refused[] = {
        {"", KRImportAddressBook::emptyText, 0},
        {"姓,名\n", KRImportAddressBook::noAddresses, 0},                             // header only
        {"姓,名\n山田,\"太郎\"x\n", KRImportAddressBook::malformedText, 2},           // text after a closing quote
        {"姓,名\n,\n", KRImportAddressBook::noAddresses, 0},                          // no main name
        {"姓,フリガナ\n山田,やまだ\n", KRImportAddressBook::noAddresses, 0},          // no name column: split from ""
        {"姓,名\n山田,太郎\n鈴木\r花子,y\n", KRImportAddressBook::malformedText, 3},  // lone CR
    };
    for (const Case& c : refused) {
        // A new error for each case, so that a code left by the case before cannot satisfy the
        // check.
        WNError error;
        EXPECT_FALSE(import(QByteArray(c.text), QStringLiteral("list.csv"), &error).has_value()) << c.text;
        EXPECT_EQ(error.code, c.code) << c.text;
        EXPECT_EQ(error.line, c.line) << c.text;
        EXPECT_FALSE(error.message.isEmpty()) << c.text;
    }
    WNError error;
    EXPECT_FALSE(KRImportAddressBook(mDir.filePath(QStringLiteral("missing.csv"))).load(&error));
    EXPECT_EQ(error.code, KRImportAddressBook::unreadableFile);
    // This a.CSV was written at the top of the test and holds a valid list, so the code must speak
    // of the extension and not of a missing file. The second load also has to overwrite the code
    // that the first one left.
    EXPECT_FALSE(KRImportAddressBook(mDir.filePath(QStringLiteral("a.CSV"))).load(&error));
    EXPECT_EQ(error.code, KRImportAddressBook::unsupportedFile);
}

TEST_F(KRImportAddressBookTest, filesPastTheLimitsAreRefusedWithAMessage)
{
    const QByteArray row = QStringLiteral("山田,太郎\n").toUtf8();
    const QByteArray header = QStringLiteral("姓,名").toUtf8();
    struct Case
    {
        const char* what;
        QByteArray bytes;
        int code;  // 0: imported
    };
    // The header already has two columns, so maximumColumns - 2 more reach the limit exactly and
    // maximumColumns - 1 go one past it. Rows are counted without the header: maximumRows data
    // rows after it still import.
    const Case cases[] = {
        {"columns at the limit", header + QByteArray(",x").repeated(KRImportAddressBook::maximumColumns - 2) + "\n" + row, 0},
        {"one column more", header + QByteArray(",x").repeated(KRImportAddressBook::maximumColumns - 1) + "\n" + row,
         KRImportAddressBook::tooManyColumns},
        {"twenty thousand columns", header + QByteArray(",x").repeated(20000) + "\n" + row.repeated(100),
         KRImportAddressBook::tooManyColumns},
        {"rows at the limit", header + "\n" + row.repeated(KRImportAddressBook::maximumRows), 0},
        {"one row more", header + "\n" + row.repeated(KRImportAddressBook::maximumRows + 1), KRImportAddressBook::tooManyRows},
    };
    for (const Case& c : cases) {
        WNError error;
        const auto list = import(c.bytes, QStringLiteral("list.csv"), &error);
        EXPECT_EQ(list.has_value(), c.code == 0) << c.what;
        // A successful import must leave the code at 0, so this line checks both outcomes.
        EXPECT_EQ(error.code, c.code) << c.what;
        if (c.code != 0) {
            EXPECT_TRUE(error.message.contains(QStringLiteral("list.csv"))) << c.what;
        }
    }

    // A file larger than the limit is refused before it is read.
    const QString large = mDir.filePath(QStringLiteral("large.csv"));
    QFile file(large);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(header + "\n" + row);
    // Growing the file adds zero bytes after a valid header and row. The size is one byte past the
    // limit, and the code has to name the size and not the odd content.
    ASSERT_TRUE(file.resize(KRImportAddressBook::maximumFileBytes + 1));
    file.close();
    WNError error;
    EXPECT_FALSE(KRImportAddressBook(large).load(&error));
    EXPECT_EQ(error.code, KRImportAddressBook::tooLarge);
    EXPECT_FALSE(error.message.isEmpty());
}

// Opening a pipe without a writer blocks, and /dev/zero never ends, so load has to look at the
// kind of file before it reads. Both names end in .csv to get past the extension check, and the
// link has to be judged by the device it leads to.
TEST_F(KRImportAddressBookTest, aPipeOrADeviceIsNoAddressFile)
{
    const QString fifo = mDir.filePath(QStringLiteral("fifo.csv"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString device = mDir.filePath(QStringLiteral("zero.csv"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), device));
    for (const QString& path : {fifo, device}) {
        WNError error;
        EXPECT_FALSE(KRImportAddressBook(path).load(&error)) << path.toStdString();
        EXPECT_EQ(error.code, KRImportAddressBook::unreadableFile) << path.toStdString();
    }
}

TEST_F(KRImportAddressBookTest, decodesEveryDetectedEncoding)
{
    const QString plain = QStringLiteral("姓,名,フリガナ\n山田,太郎,やまだ\n");
    // 髙 and ① exist in Windows code page 932 but not in JIS X 0208, so a decoder for strict
    // Shift_JIS would lose them.
    const QString windows = QStringLiteral("姓,名,フリガナ\n髙橋,①郎,たかはし\n");
    struct Case
    {
        const char* name;
        QByteArray bytes;
        QString familyName;
        QString name2;
    };
    // The BOM cases put the mark in front by hand, since the encoder writes none here. The ㈱ case
    // has a 名 column but no 姓, so 山田 is split as a full name: without a space all of it becomes
    // the family name and the name stays empty.
    const Case cases[] = {
        {"UTF-8", plain.toUtf8(), "山田", "太郎"},
        {"UTF-8 with BOM", "\xEF\xBB\xBF" + plain.toUtf8(), "山田", "太郎"},
        {"CP932", encoded(windows, "windows-31j"), "髙橋", "①郎"},
        {"CP932 ㈱", encoded(QStringLiteral("名,会社名\n山田,㈱ヴァルテ\n"), "windows-31j"), "山田", ""},
        {"EUC-JP", encoded(plain, "EUC-JP"), "山田", "太郎"},
        {"ISO-2022-JP", encoded(plain, "ISO-2022-JP"), "山田", "太郎"},
        {"UTF-16LE with BOM", "\xFF\xFE" + encoded(plain, "UTF-16LE"), "山田", "太郎"},
    };
    for (const Case& c : cases) {
        const auto list = import(c.bytes);
        // The checks further down dereference the list and its first entry, so a failure has to
        // end the test here.
        ASSERT_TRUE(list.has_value()) << c.name;
        ASSERT_EQ(list->size(), 1) << c.name;
        EXPECT_EQ(list->first().nameSet().givenName().familyName(), c.familyName) << c.name;
        EXPECT_EQ(list->first().nameSet().givenName().name(), c.name2) << c.name;
    }
    // Index 3 is the ㈱ case; a case inserted before it has to move this index. The loop has
    // already proved that these bytes import, so the result is dereferenced unchecked.
    EXPECT_EQ(import(cases[3].bytes)->first().company(), QStringLiteral("㈱ヴァルテ"));
}

TEST(KRImportAddressHeaderInfo, matchesHeadersByCandidateOrder)
{
    // The expected values are headers as the file spells them, spaces and full-width digits
    // included. A field without a match is written as QString(), which in Qt also equals an empty
    // string.
    struct Case
    {
        QStringList headers;
        QString postcode;
        QStringList address1;
        QStringList address2;
        QString familyName;
    };
    // In the second case 〒 stands first in the file, but 郵便番号 ranks higher and wins; 住所 likewise
    // beats 自宅住所１, which is then left out and not moved to the second address. In the third case
    // the kit's ID column switches the rules: 住所１ is ignored for the first address, while 住所２
    // still serves the second.
    const Case cases[] = {
        // Spaces and full-width forms are ignored; the candidate order beats the column order.
        {{"郵便番号", "自宅　７桁〒", " 姓 ", "住所1", "住所３"}, "自宅　７桁〒", {"住所1"}, {"住所３"}, " 姓 "},
        {{"〒", "郵便番号", "住所", "自宅住所１"}, "郵便番号", {"住所"}, {}, QString()},
        // The export of a design kit: its own columns or none, never the ordinary address column.
        {{"デザインキット住所ID", "住所１", "住所２", "姓"}, QString(), {}, {"住所２"}, "姓"},
        // Its address parts, in the kit's order whatever the column order.
        {{"デザインキット住所ID", "番地", "都道府県", "町域", "市区町村", "住所１"}, QString(), {"都道府県", "市区町村", "町域", "番地"}, {}, QString()},
    };
    for (const Case& c : cases) {
        const KRImportAddressHeaderInfo info = KRImportAddressHeaderInfo::initWithHeaders(c.headers);
        EXPECT_EQ(info.postcode(), c.postcode) << c.headers.join(u'|').toStdString();
        EXPECT_EQ(info.address1(), c.address1) << c.headers.join(u'|').toStdString();
        EXPECT_EQ(info.address2(), c.address2) << c.headers.join(u'|').toStdString();
        EXPECT_EQ(info.familyName(), c.familyName) << c.headers.join(u'|').toStdString();
    }
    // Both sides come down to ABC before they are compared, with full-width letters narrowed and
    // spaces dropped; letter case still counts.
    EXPECT_TRUE(KRImportAddressHeaderInfo::comperHeader(QStringLiteral("ＡＢ　Ｃ"), QStringLiteral("A B C")));
    EXPECT_FALSE(KRImportAddressHeaderInfo::comperHeader(QStringLiteral("abc"), QStringLiteral("ABC")));
}

TEST(KRNameItemSet, splitsAndCutsImportedNames)
{
    // split says whether nameValue is a full name to be divided; familyValue is then ignored, as
    // the 無視 case shows.
    struct Case
    {
        unsigned type;
        QString familyValue;
        QString nameValue;
        bool split;
        QString family;
        QString name;
    };
    // Units count from 0 here, so the string has eleven. A cut after ten would halve the surrogate
    // pair, so 𠮷 has to go whole, which leaves nine characters.
    const QString supplementary = QStringLiteral("一二三四五六七八九𠮷");  // 𠮷 takes units 9 and 10
    // With type 0 the text before the first space becomes the family name and the rest, closed up,
    // the name: 山田 太郎 次郎 gives 山田 and 太郎次郎. Leading spaces are skipped, and a full-width space
    // separates too. With type 2 the text 花子 becomes the name instead. Values are cut to ten
    // UTF-16 units, so the twelve characters lose 百千.
    const Case cases[] = {
        {0, "", "山田 太郎", true, "山田", "太郎"},
        {0, "無視", "山田", true, "山田", ""},
        {2, "", "花子", true, "", "花子"},
        {0, "", "　山田　太郎", true, "山田", "太郎"},
        {0, "", "山田  太郎", true, "山田", "太郎"},
        {0, "", "山田 太郎 次郎", true, "山田", "太郎次郎"},
        {0, "", "", true, "", ""},
        {0, "山田", "太郎", false, "山田", "太郎"},
        {0, "一二三四五六七八九十百千", "", false, "一二三四五六七八九十", ""},
        {0, supplementary, supplementary + "x", false, "一二三四五六七八九", "一二三四五六七八九"},
    };
    for (const Case& c : cases) {
        KRNameItemSet item(c.type, {}, {}, {});
        item.setImportNameData(c.familyValue, c.nameValue, QString(), c.split);
        EXPECT_EQ(item.familyName(), c.family) << c.nameValue.toStdString();
        EXPECT_EQ(item.name(), c.name) << c.nameValue.toStdString();
    }
}

TEST(KRNameItemSet, keepsOnlyTheElevenHonorifics)
{
    // An empty title stays empty, while one outside the list falls back to 様, as Mr. and 各位 do.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},     {"様", "様"},         {"殿", "殿"},     {"御中", "御中"}, {"先生", "先生"},
        {"君", "君"}, {"ちゃん", "ちゃん"}, {"くん", "くん"}, {"さん", "さん"}, {"さま", "さま"},
        {"宛", "宛"}, {"行", "行"},         {"様 ", "様"},    {"Mr.", "様"},    {"各位", "様"},
    };
    for (const auto& [given, kept] : cases)
        EXPECT_EQ(KRNameItemSet::validateTitle(QString::fromUtf8(given)), QString::fromUtf8(kept)) << given;
}

TEST_F(KRImportAddressBookTest, buildsRecordsFromRows)
{
    // There is no 姓 column, so 氏名 is split at its space. The third data row is shorter than the
    // header and has no name, so it yields no record and the fourth row lands at index 2.
    const auto list = importText(QStringLiteral("敬称,郵便番号,住所１,住所２,住所３,会社名,印刷履歴,連名1,連名2,フリガナ,氏名\n"
                                                "様 ,〒１２３－４５６７,東京都,千代田区,1-1,ヴァルテ,2,花子,,やまだ,山田 太郎\n"
                                                "殿,12345678,,,,,x,,,,鈴木\n"
                                                "様,1000001,東京都\n"
                                                ",,,,,,1,,,,佐藤 一郎\n"));
    ASSERT_TRUE(list.has_value());
    ASSERT_EQ(list->size(), 3);
    const KRAddressDataInfo& yamada = list->at(0);
    EXPECT_EQ(yamada.nameSet().givenName().familyName(), QStringLiteral("山田"));
    EXPECT_EQ(yamada.nameSet().givenName().name(), QStringLiteral("太郎"));
    EXPECT_EQ(yamada.nameSet().givenName().title(), QStringLiteral("様"));
    EXPECT_EQ(yamada.postCode(), QStringLiteral("1234567"));
    EXPECT_EQ(yamada.address1(), QStringLiteral("東京都"));
    // 住所２ and 住所３ are joined without a separator.
    EXPECT_EQ(yamada.address2(), QStringLiteral("千代田区1-1"));
    EXPECT_EQ(yamada.company(), QStringLiteral("ヴァルテ"));
    // The column 印刷履歴 reads 2 as mourning and 1 as printed; the x of the next row falls back to
    // not printed.
    EXPECT_EQ(yamada.printLog(), KRPrintLog::mourning);
    EXPECT_EQ(yamada.nameSet().jointName(1).name(), QStringLiteral("花子"));
    EXPECT_EQ(yamada.nameSet().jointName(1).familyName(), QStringLiteral(""));
    EXPECT_EQ(yamada.nameSet().nameKana(), QStringLiteral("やまだ"));
    // isNull is asked because a comparison would take an empty string for a null one. The file has
    // no contact column, and an address gets its identity when it is stored, not when it is
    // imported.
    EXPECT_TRUE(yamada.contact1().isNull());
    EXPECT_TRUE(yamada.addressId().isNull());

    EXPECT_EQ(list->at(1).postCode(), QStringLiteral("1234567"));
    EXPECT_EQ(list->at(1).nameSet().givenName().familyName(), QStringLiteral("鈴木"));
    EXPECT_EQ(list->at(1).printLog(), KRPrintLog::notPrinted);
    EXPECT_EQ(list->at(2).nameSet().givenName().familyName(), QStringLiteral("佐藤"));
    EXPECT_EQ(list->at(2).printLog(), KRPrintLog::printed);

    // A design kit's export: the address parts are joined into the first address line.
    const auto kit = importText(QStringLiteral("デザインキット住所ID,姓,名,郵便番号,都道府県,市区町村,町域,番地,住所２\n"
                                               "K-0001,高橋,明,1000005,東京都,千代田区,丸の内,1-1-1,ビル3階\n"));
    ASSERT_TRUE(kit.has_value());
    ASSERT_EQ(kit->size(), 1);
    EXPECT_EQ(kit->first().address1(), QStringLiteral("東京都千代田区丸の内1-1-1"));
    EXPECT_EQ(kit->first().address2(), QStringLiteral("ビル3階"));
    EXPECT_EQ(kit->first().postCode(), QStringLiteral("1000005"));

    // Of two equal headers the later column counts; a row shorter than the header row reads "" in
    // the missing columns (here the name, so that row is skipped).
    const auto twice = importText(QStringLiteral("氏名,郵便番号,氏名\n山田 太郎,1000001,鈴木 一郎\n佐藤 花子,1000002\n"));
    ASSERT_TRUE(twice.has_value());
    ASSERT_EQ(twice->size(), 1);
    EXPECT_EQ(twice->first().nameSet().givenName().familyName(), QStringLiteral("鈴木"));
    EXPECT_EQ(twice->first().postCode(), QStringLiteral("1000001"));

    // Full-width digits become ASCII, other characters are dropped and the result is cut at seven
    // digits. Too few digits are kept as they are, so 123-45 gives 12345.
    const std::pair<const char*, const char*> postcodes[]
        = {{"〒１２３－４５６７", "1234567"}, {"12345678", "1234567"}, {"123-45", "12345"}, {"abc", ""}, {"", ""}};
    for (const auto& [text, digits] : postcodes)
        EXPECT_EQ(KRAddressDataInfo::validatePostcode(QString::fromUtf8(text)), QString::fromUtf8(digits)) << text;
}
