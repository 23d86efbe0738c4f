/*
 * Builds the postcode table from a CSV list and looks addresses up in it, against a real SQLite
 * store in a temporary folder. A test writes a list file and starts the rebuild, and the fixture
 * then runs the event loop until the completion reports success or failure. Lookups go through the
 * same manager, even while a rebuild is under way, and must see the old table or the new one. A
 * failed rebuild must report once and leave the former rows in place.
 */
#include "KRAddressDataManager.h"
#include "KRPostcodeData.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// A record of the postcode list in its 15-column layout.
QString record(const QString& postcode, const QString& prefecture, const QString& city, const QString& town)
{
    // Fields count from 0: the postcode is field 2 and the address parts are 6, 7 and 8, as in the
    // string lists given to initWithCSVInfo below. The four values go into one arg call, so a
    // percent sign in one of them is not taken for a placeholder.
    return QStringLiteral("01101,\"060  \",\"%1\",\"ﾎｯｶｲﾄﾞｳ\",\"ｻｯﾎﾟﾛｼ\",\"ｲｶﾆ\",\"%2\",\"%3\",\"%4\",0,0,0,0,0,0\r\n")
        .arg(postcode, prefecture, city, town);
}

class KRPostcodeTableTest : public ::testing::Test
{
protected:
    void writeList(const QString& text)
    {
        QFile file(listPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // This code page can hold 髙, which one of the towns needs. The file is closed, and so
        // flushed, when it goes out of scope.
        QStringEncoder encoder("windows-31j");
        file.write(encoder.encode(text));
    }
    QString listPath() const { return mDir.filePath(QStringLiteral("PostcodeList.CSV")); }

    // Starts a rebuild and waits for its completion; the results it reported.
    QList<bool> rebuild(const std::function<void()>& whileRunning = {})
    {
        QList<bool> results;
        bool onMainThread = true;
        mBook.setPostcodeCSVPath(listPath());
        // The lambda refers to local variables, so the completion has to arrive while this method
        // still runs; the loop below waits for it and processes the events that deliver it.
        mBook.updatePostcodeData([&](bool result) {
            results.append(result);
            onMainThread = onMainThread && QThread::currentThread() == QCoreApplication::instance()->thread();
        });
        if (whileRunning)
            whileRunning();
        // The clock starts after whileRunning, so its time does not count against the 30 seconds.
        // Without an answer the list stays empty and the caller's comparison fails.
        QElapsedTimer timer;
        timer.start();
        // Long enough for a second completion to show up.
        while (timer.elapsed() < 30000 && (results.isEmpty() || timer.elapsed() < 300))
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        EXPECT_TRUE(onMainThread);
        return results;
    }

    // Must stay before mBook, which needs its path when constructed. Members are destroyed in
    // reverse, so the manager also goes before its folder is deleted.
    QTemporaryDir mDir;
    KRAddressDataManager mBook{QUrl::fromLocalFile(mDir.filePath(QStringLiteral("Database")))};
};

}  // namespace

TEST(KRPostcodeData, takesPostcodeAndAddressFromTheRecord)
{
    // The town here is a placeholder for places that are not listed, so it is left out of the
    // address.
    const QStringList placeholder{"0", "1", "0600000", "3", "4", "5", "北海道", "札幌市中央区", "以下に掲載がない場合"};
    EXPECT_EQ(KRPostcodeData::initWithCSVInfo(placeholder).address(), QStringLiteral("北海道札幌市中央区"));
    const QStringList nine{"0", "1", "0640941", "3", "4", "5", "北海道", "札幌市中央区", "旭ケ丘"};
    EXPECT_EQ(KRPostcodeData::initWithCSVInfo(nine).postcode(), QStringLiteral("0640941"));
    EXPECT_EQ(KRPostcodeData::initWithCSVInfo(nine).address(), QStringLiteral("北海道札幌市中央区旭ケ丘"));
    // Eight fields end at index 7, before the town, and such a record gives a null postcode.
    EXPECT_TRUE(KRPostcodeData::initWithCSVInfo(nine.mid(0, 8)).postcode().isNull());
}

TEST_F(KRPostcodeTableTest, rebuildsFromAShiftJISList)
{
    EXPECT_FALSE(mBook.isSavedPostcodeDictionary());
    // Two records share 1000001, and the first one in the list answers. The last record has eight
    // fields and is passed over without failing the rebuild, so 9999999 finds nothing.
    writeList(record("0600000", "北海道", "札幌市中央区", "以下に掲載がない場合")
              + record("0640941", "北海道", "札幌市中央区", "旭ケ丘") + record("1000001", "東京都", "千代田区", "千代田")
              + record("1000001", "東京都", "千代田区", "髙橋町")
              + QStringLiteral("01101,\"060  \",\"9999999\",a,b,c,d,e\r\n"));
    // The one element also proves a single call: a second completion would make the list longer.
    EXPECT_EQ(rebuild(), QList<bool>{true});
    EXPECT_TRUE(mBook.isSavedPostcodeDictionary());
    const std::pair<const char*, const char*> lookups[] = {
        {"0600000", "北海道札幌市中央区"},
        {"0640941", "北海道札幌市中央区旭ケ丘"},
        {"1000001", "東京都千代田区千代田"},
        {"100000", nullptr},
        {"9999999", nullptr},
        {"", nullptr},
    };
    for (const auto& [postcode, address] : lookups) {
        const QString found = mBook.addressWithpostcode(QString::fromLatin1(postcode));
        if (address == nullptr) {
            EXPECT_TRUE(found.isNull()) << postcode;
        } else {
            EXPECT_EQ(found, QString::fromUtf8(address)) << postcode;
        }
    }
}

TEST_F(KRPostcodeTableTest, aBadListLeavesTheTableAndReportsOnce)
{
    writeList(record("1000001", "東京都", "千代田区", "千代田"));
    ASSERT_EQ(rebuild(), QList<bool>{true});
    // A list without records counts as a failure and not as an empty table, which would wipe the
    // stored rows.
    const std::pair<const char*, QByteArray> bad[] = {
        {"unterminated quote", "01101,\"060,\"1000002\n"},
        {"lone CR", "a,b\rc\n"},
        {"empty", ""},
    };
    for (const auto& [name, bytes] : bad) {
        QFile file(listPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        EXPECT_EQ(rebuild(), QList<bool>{false}) << name;
        EXPECT_EQ(mBook.addressWithpostcode(QStringLiteral("1000001")), QStringLiteral("東京都千代田区千代田")) << name;
    }
    QFile::remove(listPath());
    EXPECT_EQ(rebuild(), QList<bool>{false});
    EXPECT_TRUE(mBook.isSavedPostcodeDictionary());
}

TEST_F(KRPostcodeTableTest, lookupsSeeTheOldRowsUntilTheNewAreCommitted)
{
    writeList(record("1000001", "東京都", "千代田区", "旧"));
    ASSERT_EQ(rebuild(), QList<bool>{true});
    writeList(record("1000001", "東京都", "千代田区", "新"));
    const QString old = QStringLiteral("東京都千代田区旧");
    const QString renewed = QStringLiteral("東京都千代田区新");

    // Another writer holds the store while the rebuild starts, so it waits for its write lock.
    QSqlDatabase::removeDatabase(QStringLiteral("holder"));
    // The connection name is global to the process and stays registered after the test, so a
    // repeated run first drops the one left over.
    QSqlDatabase holder = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("holder"));
    holder.setDatabaseName(mDir.filePath(QStringLiteral("Database/LumicraftSQLite.storedata")));
    ASSERT_TRUE(holder.open());
    // BEGIN IMMEDIATE takes SQLite's write lock but lets others read, so lookups go on while the
    // rebuild waits.
    QSqlQuery(holder).exec(QStringLiteral("BEGIN IMMEDIATE"));

    QStringList seen;
    const QList<bool> results = rebuild([&] {
        // These lookups finish before COMMIT, so all twenty must give the old address; firstNew is
        // checked against that number below.
        for (int i = 0; i < 20; ++i) {
            seen << mBook.addressWithpostcode(QStringLiteral("1000001"));
            QThread::msleep(10);
        }
        QSqlQuery(holder).exec(QStringLiteral("COMMIT"));
        QElapsedTimer timer;
        timer.start();
        // The main thread is busy in this loop, so the new rows have to become visible before the
        // completion is handled. last() is valid because the loop above has filled the list.
        while (timer.elapsed() < 10000 && seen.last() != renewed)
            seen << mBook.addressWithpostcode(QStringLiteral("1000001"));
    });
    holder.close();
    EXPECT_EQ(results, QList<bool>{true});
    // Old answers, then new ones, never anything else.
    const qsizetype firstNew = seen.indexOf(renewed);
    // indexOf gives -1 when the new address never came, which fails here too.
    ASSERT_GE(firstNew, 20);
    for (qsizetype i = 0; i < seen.size(); ++i)
        EXPECT_EQ(seen.at(i), i < firstNew ? old : renewed) << i;
}
