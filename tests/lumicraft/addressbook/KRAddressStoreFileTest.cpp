// The store file as other programs and crashes see it: an independent reader, a killed writer, and
// the one-time import of the older XML store.

#include "KRAddressDataManager.h"

#include "KRCustom.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

#include <sys/stat.h>

namespace {

// Gives back the script's output without surrounding white space. A failure or a timeout comes
// back as text too, so the caller's comparison fails and shows Python's own error.
QString runPython(const QString& script, const QStringList& arguments)
{
    QProcess python;
    python.start(QStringLiteral("python3"), QStringList{QStringLiteral("-c"), script} + arguments);
    if (!python.waitForFinished(60000) || python.exitCode() != 0)
        return QStringLiteral("python failed: ") + QString::fromUtf8(python.readAllStandardError());
    return QString::fromUtf8(python.readAllStandardOutput()).trimmed();
}

// Makes the missing folders first, since the store folder does not exist until something creates
// it. An existing file is truncated, which lets a loop replace its content. ASSERT_TRUE needs a
// void function and leaves only this one when it fails.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Keeps the order of the list, because the tests compare that order too.
QStringList familyNames(const QList<KRAddressDataInfo>& list)
{
    QStringList names;
    for (const KRAddressDataInfo& info : list)
        names << info.nameSet().givenName().familyName();
    return names;
}

// Besides ordinary records this holds things the import has to pass over: an unknown attribute, an
// unknown object type and a stray element. It also has an escaped ampersand, and a colour code of
// 0 beside a palette name. The two addresses stand in the opposite order to their readings, so a
// book that lists them as they come in the file is noticed.
const QByteArray xmlStore = R"(<?xml version="1.0" standalone="yes"?>
<!DOCTYPE database SYSTEM "file:///System/Library/DTDs/PersistenceStore.dtd">
<database>
    <databaseInfo><version>134481920</version><UUID>0A1B</UUID><nextObjectID>106</nextObjectID></databaseInfo>
    <object type="ADDRESSDATA" id="z102">
        <attribute name="familyname" type="string">加藤</attribute>
        <attribute name="namekana" type="string">かとう</attribute>
        <attribute name="postcode" type="string">1000001</attribute>
        <attribute name="printlog" type="int16">2</attribute>
        <attribute name="unknownthing" type="string">ignored</attribute>
    </object>
    <object type="ADDRESSDATA" id="z103">
        <attribute name="familyname" type="string">青木 &amp; 子</attribute>
        <attribute name="namekana" type="string">あおき</attribute>
    </object>
    <object type="SENDERDATA" id="z104">
        <attribute name="address1" type="string">東京都千代田区</attribute>
        <attribute name="show" type="bool">0</attribute>
    </object>
    <object type="ADDRESSFONTDATA" id="z105">
        <attribute name="fontname" type="string">Noto Serif CJK JP</attribute>
        <attribute name="color" type="string">B3</attribute>
        <attribute name="colorcode" type="int32">0</attribute>
    </object>
    <object type="SOMETHINGELSE" id="z106"><attribute name="x">y</attribute></object>
    <extra/>
</database>
)";

}  // namespace

TEST(KRAddressStoreFile, anIndependentReaderFindsTheTablesAndRows)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("Database"));
    {
        // The block ends the book, and with it its use of the file, before the other program
        // reads.
        KRAddressDataManager book(QUrl::fromLocalFile(folder));
        KRAddressDataInfo info;
        info.nameSet().givenName().setFamilyName(QStringLiteral("髙橋"));
        info.setPrintLog(KRPrintLog::mourning);
        ASSERT_TRUE(book.registerAddressDataWithAddressInfo(info));
        ASSERT_TRUE(book.registerAddressFontDataWithFontDataInfo(KRFontDataInfo()));
    }
    // Prints one line for each table with its columns in order, then the stored values. The table
    // sqlite_sequence is left out because SQLite makes it by itself for AUTOINCREMENT keys.
    const QString script = QStringLiteral(R"py(
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
for (name,) in db.execute("select name from sqlite_master where type='table' and name != 'sqlite_sequence' order by name"):
    print(name, ",".join(row[1] for row in db.execute("pragma table_info(%s)" % name)))
print(db.execute("select familyName, printLog, contact1 is null from AddressData").fetchall())
print(db.execute("select colorCode from AddressFontData").fetchall())
)py");
    const QString output = runPython(script, {folder + QStringLiteral("/LumicraftSQLite.storedata")});
    // The 28 columns that addresses and senders have in common; the two tables differ only in the
    // column after them, printLog or show.
    const QString text28
        = QStringLiteral("postcode,address1,address2,company,department,title,contact1,contact2,namekana,familyName,"
                         "givenName,givenNameTitle,jointFamilyName1,jointFamilyName2,jointFamilyName3,"
                         "jointFamilyName4,jointFamilyName5,jointName1,jointName2,jointName3,jointName4,"
                         "jointName5,jointNameTitle1,jointNameTitle2,jointNameTitle3,jointNameTitle4,"
                         "jointNameTitle5,adjustData");
    // In the address row, 2 is the mourning print log and the last 1 says that contact1 is NULL.
    // The default font colour 4278190080 is 0xFF000000, stored as a positive number and not as the
    // signed -16777216.
    const QStringList expected{
        QStringLiteral("AddressData id,") + text28 + QStringLiteral(",printLog"),
        QStringLiteral("AddressFontData id,fontName,color,colorCode"),
        QStringLiteral("PostcodeData id,postcode,address"),
        QStringLiteral("SenderData id,") + text28 + QStringLiteral(",show"),
        QStringLiteral("SenderFontData id,fontName,color,colorCode"),
        QStringLiteral("[('髙橋', 2, 1)]"),
        QStringLiteral("[(4278190080,)]"),
    };
    EXPECT_EQ(output.split(u'\n'), expected);
    const QFileInfo file(folder + QStringLiteral("/LumicraftSQLite.storedata"));
    // Masking leaves the owner's bits out of the check: what counts is that group and others get
    // no access through the bits named here.
    EXPECT_EQ(file.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther), 0);
    EXPECT_EQ(QFileInfo(folder).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::ExeOther), 0);
}

TEST(KRAddressStoreFile, aListStoresEveryValueAsASingleRecordDoes)
{
    // A list goes in through a statement of its own: an independent reader must find its row equal
    // to the row of the same record stored alone, in type and bytes.
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("Database"));
    // The values are picked where two ways of binding could differ: empty text beside fields never
    // set, a number, a fraction inside the adjust data, and a first address character that takes
    // two UTF-16 units.
    KRAddressDataInfo info;
    info.nameSet().givenName() = KRNameItemSet(0, QStringLiteral("髙橋"), QStringLiteral(""), QStringLiteral("様"));
    info.nameSet().setNameKana(QStringLiteral("たかはし"));
    info.setPostCode(QStringLiteral("1000001"));
    info.setAddress1(QStringLiteral("𠮷野町1-2"));
    info.setCompany(QStringLiteral(""));
    info.setPrintLog(KRPrintLog::mourning);
    info.setAdjustData(1, QJsonObject{{QStringLiteral("x"), 1.5}});
    {
        KRAddressDataManager book(QUrl::fromLocalFile(folder));
        // The single call gets a copy, so nothing it may change in its argument reaches the record
        // that goes in through the list.
        KRAddressDataInfo single = info;
        ASSERT_TRUE(book.registerAddressDataWithAddressInfo(single));
        ASSERT_TRUE(book.registerAddressDataWithAddressInfoList({info}));
    }
    // Text is fetched as raw bytes, so equal-looking strings with different bytes do not pass.
    // Each column yields two results, its type and its value, hence i // 2 to get back to the
    // column name; id is left out because it has to differ. Ordering by id puts the single record
    // first.
    const QString script = QStringLiteral(R"py(
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.text_factory = bytes
names = [row[1] for row in db.execute("pragma table_info(AddressData)") if row[1] != "id"]
typed = ", ".join("typeof(\"%s\"), \"%s\"" % (name, name) for name in names)
single, listed = db.execute("select %s from AddressData order by id" % typed).fetchall()
print([names[i // 2] for i in range(len(single)) if single[i] != listed[i]])
print(db.execute("select typeof(printLog), typeof(contact1), quote(company), length(address1) from AddressData").fetchall())
)py");
    // The empty list means no column differs. The company is empty text and not NULL, and the
    // address has 6 characters in SQLite although QString counts 7 units.
    EXPECT_EQ(runPython(script, {folder + QStringLiteral("/LumicraftSQLite.storedata")}),
              QStringLiteral("[]\n[(b'integer', b'null', b\"''\", 6), (b'integer', b'null', b\"''\", 6)]"));
}

TEST(KRAddressStoreFile, aKilledWriterLeavesEveryCommittedRow)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("Database"));
    QProcess child;
    child.start(QStringLiteral(ADDRESSBOOK_CHILD), {QStringLiteral("register"), folder, QStringLiteral("1000")});
    ASSERT_TRUE(child.waitForStarted());
    // The child reports its progress as one number per line, and the inner loop drains the
    // complete lines so that the latest number counts. With 1000 rows asked for and the kill
    // coming soon after 200, the child should still be writing. A child that ends or stays silent
    // for 30 seconds ends the loop, and the check after the kill then fails.
    int committed = 0;
    while (committed < 200 && child.waitForReadyRead(30000)) {
        while (child.canReadLine())
            committed = child.readLine().trimmed().toInt();
    }
    ::kill(pid_t(child.processId()), SIGKILL);
    child.waitForFinished();
    ASSERT_GE(committed, 200);

    {
        // SQLite checks the file before the book opens it, so the result is about what the killed
        // writer left. The connection has its own name, and the block destroys the query and the
        // handle first, because removeDatabase must not run while either is in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("after-kill"));
        db.setDatabaseName(folder + QStringLiteral("/LumicraftSQLite.storedata"));
        ASSERT_TRUE(db.open());
        QSqlQuery query(db);
        ASSERT_TRUE(query.exec(QStringLiteral("PRAGMA integrity_check")) && query.next());
        EXPECT_EQ(query.value(0).toString(), QStringLiteral("ok"));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("after-kill"));

    KRAddressDataManager book(QUrl::fromLocalFile(folder));
    const QList<KRAddressDataInfo>& list = book.registeredAddressList();
    // There may be more rows than reported: the child can commit some whose numbers were not read
    // before it was killed.
    ASSERT_GE(list.size(), committed);
    QSet<QString> names;
    for (const KRAddressDataInfo& info : list)
        names.insert(info.nameSet().givenName().familyName());
    // Family names are the row numbers from 0, so a report of 200 means that 0 to 199 must all be
    // there.
    for (int n = 0; n < committed; ++n)
        EXPECT_TRUE(names.contains(QString::number(n))) << n;
    // The killed writer must not leave the store locked or otherwise closed to new rows.
    KRAddressDataInfo next;
    next.nameSet().givenName().setFamilyName(QStringLiteral("after"));
    EXPECT_TRUE(book.registerAddressDataWithAddressInfo(next));
}

TEST(KRAddressStoreFile, anOlderXMLStoreIsImportedOnce)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("Database"));
    writeFile(folder + QStringLiteral("/Lumicraft.storedata"), xmlStore);
    {
        KRAddressDataManager book(QUrl::fromLocalFile(folder));
        // Sorted by reading, not by place in the file: あおき comes before かとう although its record is
        // the second one.
        EXPECT_EQ(familyNames(book.registeredAddressList()), (QStringList{"青木 & 子", "加藤"}));
        EXPECT_EQ(book.registeredAddressList().at(1).printLog(), KRPrintLog::mourning);
        EXPECT_EQ(book.registeredAddressList().at(1).postCode(), QStringLiteral("1000001"));
        EXPECT_FALSE(book.registeredSenderDataInfo().show());
        EXPECT_EQ(book.registeredSenderDataInfo().address1(), QStringLiteral("東京都千代田区"));
        EXPECT_EQ(book.registeredAddressFontDataInfo().fontName(), QStringLiteral("Noto Serif CJK JP"));
        // The imported colour code is 0, so the palette name decides.
        EXPECT_EQ(book.registeredAddressFontDataInfo().color(), *KRCustom::paletteColor(QStringLiteral("B3")));
        // The XML file goes away once its records are in the new store, so it cannot be imported a
        // second time.
        EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/Lumicraft.storedata")));
        KRAddressDataInfo added;
        added.nameSet().givenName().setFamilyName(QStringLiteral("新"));
        EXPECT_TRUE(book.registerAddressDataWithAddressInfo(added));
    }
    // After closing, neither the old file, a temporary one nor a write-ahead log remains beside
    // the store.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("LumicraftSQLite.storedata")});
    KRAddressDataManager again(QUrl::fromLocalFile(folder));
    // A repeated import would show the first two names twice. The address added without a reading
    // sorts last.
    EXPECT_EQ(familyNames(again.registeredAddressList()), (QStringList{"青木 & 子", "加藤", "新"}));
}

TEST(KRAddressStoreFile, anUnreadableXMLStoreStaysAndTheBookIsEmpty)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("Database"));
    // A value nesting 200,000 elements: read without recursion, refused past a few dozen levels.
    const QByteArray deep = QByteArray(R"(<database><object type="ADDRESSDATA"><attribute name="familyname">)")
        + QByteArray("<a>").repeated(200000) + QByteArray("</a>").repeated(200000) + "</attribute></object></database>";
    // In turn: a store cut off in the middle, well-formed XML with another root element, an empty
    // file, and the deep nesting. All use the same folder, so each round also relies on the one
    // before having created no store.
    for (const QByteArray& bytes : {xmlStore.left(xmlStore.size() / 2), QByteArray("<plist></plist>"), QByteArray(), deep}) {
        writeFile(folder + QStringLiteral("/Lumicraft.storedata"), bytes);
        KRAddressDataManager book(QUrl::fromLocalFile(folder));
        EXPECT_TRUE(book.registeredAddressList().isEmpty());
        KRAddressDataInfo info;
        // Taking the address would need a new store beside the file that could not be read. The
        // write is refused instead, and the old data stays the only store in the folder.
        EXPECT_FALSE(book.registerAddressDataWithAddressInfo(info));
        EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/Lumicraft.storedata")));
        EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/LumicraftSQLite.storedata")));
    }
}

TEST(KRAddressStoreFile, aPipeInPlaceOfTheXMLStoreIsNotWaitedOn)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("Database"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // Opening a pipe for reading normally blocks until some program opens it for writing. None
    // does here, so a plain blocking open would hang the test instead of failing it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(folder + QStringLiteral("/Lumicraft.storedata")).constData(), 0600), 0);
    KRAddressDataManager book(QUrl::fromLocalFile(folder));
    EXPECT_TRUE(book.registeredAddressList().isEmpty());
    // As with an unreadable file, no new store is made in its place.
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/LumicraftSQLite.storedata")));
}

// When the conversion fails, the records read from the XML still serve this run, but nothing can
// be changed. The inner folder x keeps the obstacle from being removed as an empty folder.
TEST(KRAddressStoreFile, anXMLStoreThatCannotBeWrittenServesTheRunReadOnly)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("Database"));
    writeFile(folder + QStringLiteral("/Lumicraft.storedata"), xmlStore);
    // A folder where the new store file would be written makes the conversion fail (permissions do
    // not stop the root user that tests may run as).
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/LumicraftSQLite.storedata.new/x")));
    {
        KRAddressDataManager book(QUrl::fromLocalFile(folder));
        // The same names in the same order as after a successful import, though no SQLite store
        // exists.
        EXPECT_EQ(familyNames(book.registeredAddressList()), (QStringList{"青木 & 子", "加藤"}));
        KRAddressDataInfo info;
        EXPECT_FALSE(book.registerAddressDataWithAddressInfo(info));
        // Changing a record that is shown is refused just like adding one, since there is no store
        // to take either.
        EXPECT_FALSE(book.editAddressDataWithAddressInfo(book.registeredAddressList().at(0)));
    }
    // No half-made store may appear under the final name, and the XML file stays as the only copy
    // of the data.
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/LumicraftSQLite.storedata")));
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/Lumicraft.storedata")));
}
