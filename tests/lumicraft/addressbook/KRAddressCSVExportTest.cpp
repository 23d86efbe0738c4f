/*
 * Checks the way of address records out to CSV and back: how a single value is quoted, what the
 * writer puts into the file, and whether the importer reads the same records again. Record lists
 * come from a seeded generator or a hand-made UTF-16 file, go through KRAddressCSVWriter into a
 * temporary folder, and are read back with WNCSVParser or KRImportAddressBook. Failing writes and
 * paths that run through links are covered too.
 */
#include "KRAddressCSV.h"
#include "KRAddressCSVWriter.h"
#include "KRImportAddressBook.h"

#include "LinkedWriteCases.h"
#include "WNCSVParser.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

KRAddressDataInfo named(const QString& familyName)
{
    KRAddressDataInfo info;
    info.nameSet().givenName().setFamilyName(familyName);
    return info;
}

// A file that cannot be opened gives the same empty array as an empty file, so callers assert that
// the write succeeded before they read.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Records of every kind of content an export must carry: separators, quotes, line breaks, spaces,
// supplementary characters, empty fields, joint names and print logs. Within the import's limits.
QList<KRAddressDataInfo> variedRecords(int count)
{
    const QStringList texts{"", "山田", "a,b", "say \"hi\"", "line\nbreak", "cr\r\nlf", "  lead", "𠮷野", "ｶﾅ", "x\"y,z"};
    const QStringList titles{"", "様", "殿", "御中", "さん"};
    // The fixed seed gives the same records in each run. The values depend on the order of the
    // draws, so an extra pick in the loop changes the fields that follow it.
    QRandomGenerator random(20261214);
    const auto pick = [&random](const QStringList& list) { return list.at(random.bounded(int(list.size()))); };
    QList<KRAddressDataInfo> list;
    for (int i = 0; i < count; ++i) {
        KRAddressDataInfo info;
        KRNameSet& names = info.nameSet();
        // The running number keeps the records distinct (姓0, 姓1), so a lost or swapped row shows
        // up when lists are compared by position.
        names.givenName().setFamilyName(QStringLiteral("姓%1").arg(i));
        names.givenName().setName(pick(texts));
        names.givenName().setTitle(pick(titles));
        names.setNameKana(pick(texts));
        for (int n = 1; n <= 5; ++n)
            names.setJointName(n, KRNameItemSet(unsigned(n), pick(texts), pick(texts), pick(titles)));
        // About half of the records get an empty post code; the others get seven digits, for
        // example 1000003 for i = 3.
        info.setPostCode(random.bounded(2) ? QString::number(1000000 + i) : QStringLiteral(""));
        info.setAddress1(pick(texts));
        // Two picks in one field can bring two kinds of special characters together, such as a
        // comma and a line break.
        info.setAddress2(pick(texts) + pick(texts));
        info.setCompany(pick(texts));
        info.setDepartment(pick(texts));
        info.setTitle(pick(texts));
        // The draw gives 0, 1 or 2 and is cast straight to the enum, so these three numbers must
        // stay valid KRPrintLog values.
        info.setPrintLog(KRPrintLog(random.bounded(3)));
        list.append(info);
    }
    return list;
}

}  // namespace

// A comma, a quote, a line feed or a carriage return puts the value in quotes, and quotes inside
// it are doubled. Leading spaces alone do not.
TEST(KRAddressCSV, quotesOnlyWhatNeedsIt)
{
    const std::pair<QString, QString> cases[] = {
        {"ヴァルテ, Inc.", "\"ヴァルテ, Inc.\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\nlines", "\"two\nlines\""},
        {"cr\rhere", "\"cr\rhere\""},
        {"  leading", "  leading"},
        {"", ""},
    };
    for (const auto& [value, written] : cases) {
        // The ">" already in the line shows that addCSVString appends: after say "hi" the line
        // must be >"say ""hi""".
        QString line = QStringLiteral(">");
        KRAddressCSV::addCSVString(line, value);
        EXPECT_EQ(line, QStringLiteral(">") + written) << value.toStdString();
    }
    QString line;
    KRAddressCSV::addCSVString(line, QString());
    EXPECT_TRUE(line.isEmpty());
}

TEST(KRAddressCSVWriter, writesTheHeaderLineAndOneLinePerRecord)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.csv"));
    // An empty list is a valid export and still gives the header line.
    ASSERT_TRUE(KRAddressCSVWriter::writeAddressList(path, {}));
    const QByteArray header = fileBytes(path);
    ASSERT_TRUE(header.endsWith("\n"));
    EXPECT_EQ(header.count('\n'), 1);
    EXPECT_FALSE(header.startsWith("\xEF\xBB\xBF"));
    const QStringList columns = QString::fromUtf8(header.chopped(1)).split(u',');
    // The checks below index up to column 32, so a shorter header has to stop the test here.
    ASSERT_EQ(columns.size(), 33);
    // Code points that are easy to get wrong: ASCII space and digit, full-width digits, ASCII parentheses.
    EXPECT_EQ(columns.at(4), QString::fromUtf16(u"\u81EA\u5B85 7\u6841\u3012"));
    EXPECT_EQ(columns.at(5), QString::fromUtf16(u"\u4F4F\u6240\uFF11"));
    EXPECT_EQ(columns.at(12), QString::fromUtf16(u"\u5E741(\u55AA\u4E2D)_\u30F4\u30A1\u30EB\u30C6"));
    EXPECT_EQ(columns.at(22), QString::fromUtf16(u"\u9023\u59D3\uFF15"));
    EXPECT_EQ(columns.at(23), QString::fromUtf16(u"\u9023\u540D1"));
    EXPECT_EQ(columns.at(32), QString::fromUtf16(u"\u656C\u79F0(\u9023\u540D\uFF15)"));

    KRAddressDataInfo plain = named(QStringLiteral("山田"));
    // In a row of 33 fields, 22 commas after the "0" put it at index 10, with empty fields from
    // there to the end.
    EXPECT_TRUE(plain.exportCSVData().endsWith(QStringLiteral("0") + QString(22, u',')));
    ASSERT_TRUE(KRAddressCSVWriter::writeAddressList(path, variedRecords(20)));
    // The rows are counted by a CSV parser because quoted values may hold line breaks, so there
    // can be more text lines than records. The expected 21 are the header and 20 records.
    const std::optional<QList<QStringList>> rows = WNCSVParser(QString::fromUtf8(fileBytes(path))).csvArray();
    ASSERT_TRUE(rows.has_value());
    ASSERT_EQ(rows->size(), 21);
    for (const QStringList& row : *rows)
        EXPECT_EQ(row.size(), 33);

    WNError error;
    // The writer must not create the absent folder; it reports the failure with its own code and
    // names the path in the message.
    EXPECT_FALSE(KRAddressCSVWriter::writeAddressList(dir.filePath(QStringLiteral("missing/out.csv")), {plain}, &error));
    EXPECT_EQ(error.code, KRAddressCSVWriter::writeFailed);
    EXPECT_TRUE(error.message.contains(QStringLiteral("missing/out.csv"))) << error.message.toStdString();
}

// The export writes the file the links at its path lead to, as the kernel follows them, and nothing
// beside it; a file whose name is not UTF-8 is refused and kept as it was.
TEST(KRAddressCSVWriter, writesWhereTheLinksLead)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    int made = 0;
    LinkedWriteCases::expectWritesWhereTheLinksLead(
        "address CSV",
        [](const QString& path, QString& message) {
            WNError error;
            const bool written = KRAddressCSVWriter::writeAddressList(path, {named(QStringLiteral("山田"))}, &error);
            message = error.message;
            return written;
        },
        {}, false,
        [&] {
            // The counter goes up before use, so the folders are "1", "2" and so on, and links
            // made for one case cannot disturb the next.
            const QString folder = dir.filePath(QString::number(++made));
            EXPECT_TRUE(QDir().mkpath(folder));
            return folder;
        },
        QStringLiteral("exports"), QStringLiteral("book.csv"));
}

TEST(KRAddressCSVWriter, anExportImportsBackRecordForRecord)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("book.csv"));
    const QList<KRAddressDataInfo> records = variedRecords(50);
    ASSERT_TRUE(KRAddressCSVWriter::writeAddressList(path, records));
    KRImportAddressBook import(path);
    ASSERT_TRUE(import.load());
    // The sizes must agree before the loop, which uses one index for both lists.
    ASSERT_EQ(import.addressList().size(), records.size());
    for (qsizetype i = 0; i < records.size(); ++i)
        EXPECT_EQ(import.addressList().at(i), records.at(i)) << i << ": " << records.at(i).exportCSVData().toStdString();
}

TEST(KRAddressCSVWriter, aUTF16FileImportedExportedAndImportedAgainReadsTheSame)
{
    // As another address program may write it: UTF-16 with a byte-order mark in either byte order,
    // CR LF line ends, a character outside the basic plane, and surrogate halves without their pair.
    const QString text = QStringLiteral("姓,名,フリガナ,郵便番号,住所\r\n望月,𠮷子,もちづき,〒100-0001,東京都") + QChar(0xD842)
        + QStringLiteral("千代田区\r\n山田,太郎,やまだ,,\"大阪,北区") + QChar(0xDC42) + QStringLiteral("\"\r\n");
    for (const bool bigEndian : {false, true}) {
        SCOPED_TRACE(bigEndian ? "big-endian" : "little-endian");
        QByteArray utf16;
        // Splits each 16-bit unit into two bytes. The byte-order mark U+FEFF in front becomes FE
        // FF in big-endian order and FF FE in little-endian order, which tells the importer how to
        // read the rest.
        for (const QChar unit : QString(QChar(QChar::ByteOrderMark) + text)) {
            const char high = char(unit.unicode() >> 8);
            const char low = char(unit.unicode() & 0xff);
            utf16.append(bigEndian ? high : low).append(bigEndian ? low : high);
        }
        QTemporaryDir dir;
        const QString original = dir.filePath(QStringLiteral("original.csv"));
        QFile file(original);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(utf16) == utf16.size());
        // Closing flushes the buffered bytes to disk before the importer opens the file by its
        // path.
        file.close();

        KRImportAddressBook first(original);
        WNError error;
        ASSERT_TRUE(first.load(&error)) << error.message.toStdString();
        ASSERT_EQ(first.addressList().size(), 2);
        EXPECT_EQ(first.addressList().at(0).nameSet().givenName().name(), QStringLiteral("𠮷子"));
        // The high half 0xD842 is followed by 千 and the low half 0xDC42 by the closing quote, so
        // neither has a partner. Each must come back as one U+FFFD, with the text around it
        // intact.
        EXPECT_EQ(first.addressList().at(0).address1(), QStringLiteral("東京都\uFFFD千代田区"));
        EXPECT_EQ(first.addressList().at(1).address1(), QStringLiteral("大阪,北区\uFFFD"));

        const QString exported = dir.filePath(QStringLiteral("exported.csv"));
        ASSERT_TRUE(KRAddressCSVWriter::writeAddressList(exported, first.addressList()));
        KRImportAddressBook second(exported);
        ASSERT_TRUE(second.load());
        EXPECT_EQ(second.addressList(), first.addressList());
        const QString again = dir.filePath(QStringLiteral("again.csv"));
        ASSERT_TRUE(KRAddressCSVWriter::writeAddressList(again, second.addressList()));
        // Once the unpaired halves are replaced, another round must change nothing, down to the
        // bytes of the file.
        EXPECT_EQ(fileBytes(again), fileBytes(exported));
    }
}
