/*
 * Drives KRAddressDataManager against a real SQLite file in a temporary folder: registering,
 * editing, deleting, selecting, and the single sender and font rows. Many tests open a second
 * manager on the same folder and use its fresh read as the measure for what the first one holds in
 * memory. Failures are forced from outside by triggers that execOnStore puts into the file, after
 * which nothing of the refused call may remain. Background writes report through a callback, so
 * those tests must process events until it has run.
 */
#include "KRAddressDataManager.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace {

KRAddressDataInfo address(const QString& familyName, const QString& reading)
{
    KRAddressDataInfo info;
    info.nameSet().givenName().setFamilyName(familyName);
    info.nameSet().setNameKana(reading);
    return info;
}

QStringList familyNamesOf(const QList<KRAddressDataInfo>& list)
{
    QStringList names;
    for (const KRAddressDataInfo& info : list)
        names << info.nameSet().givenName().familyName();
    return names;
}

// Runs statements on the store file through a connection of the test's own.
void execOnStore(const QString& path, const QStringList& statements)
{
    {
        // The connection has a name of its own so that it does not replace the default connection.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("test-side"));
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        QSqlQuery query(db);
        for (const QString& statement : statements)
            ASSERT_TRUE(query.exec(statement)) << statement.toStdString();
    }
    // Qt wants the QSqlDatabase and QSqlQuery objects of a connection gone before the connection
    // is removed, which is why they live in the inner block.
    QSqlDatabase::removeDatabase(QStringLiteral("test-side"));
}

class KRAddressDataManagerTest : public ::testing::Test
{
protected:
    // Must name the same folder that mBook is opened on, because the second managers and
    // execOnStore find the store through it.
    QString folder() const { return mDir.filePath(QStringLiteral("Database")); }
    QString storePath() const { return folder() + QStringLiteral("/LumicraftSQLite.storedata"); }

    // Has to stand before mBook: members are built in this order and destroyed in reverse, so the
    // folder exists when the manager is given its path and is removed after the manager is gone.
    QTemporaryDir mDir;
    KRAddressDataManager mBook{QUrl::fromLocalFile(mDir.filePath(QStringLiteral("Database")))};
};

}  // namespace

TEST_F(KRAddressDataManagerTest, registersEditsAndListsInKanaOrder)
{
    KRAddressDataInfo kato = address(QStringLiteral("加藤"), QStringLiteral("かとう"));
    ASSERT_TRUE(mBook.registerAddressDataWithAddressInfo(kato));
    // Registering writes the new id into the record passed in, and the edit further down relies on
    // it to find the row.
    EXPECT_FALSE(kato.addressId().isEmpty());
    ASSERT_TRUE(mBook.registerAddressDataWithAddressInfoList(
        {address(QStringLiteral("青木"), QStringLiteral("あおき")), address(QStringLiteral("無名"), QString())}));
    EXPECT_EQ(familyNamesOf(mBook.registeredAddressList()), (QStringList{"青木", "加藤", "無名"}));
    // The keys are row positions and the values the heads of the groups starting there. The record
    // with a null reading falls into the ＃ group at row 2.
    EXPECT_EQ(mBook.registeredAddressPrefix(), (QMap<QString, QString>{{"0", "あ"}, {"1", "か"}, {"2", "＃"}}));

    kato.nameSet().setNameKana(QStringLiteral("わ"));
    kato.setPrintLog(KRPrintLog::printed);
    ASSERT_TRUE(mBook.editAddressDataWithAddressInfo(kato));
    // わ still sorts after あ and before the ＃ group, so 加藤 stays in the second place with its new
    // reading.
    EXPECT_EQ(familyNamesOf(mBook.registeredAddressList()), (QStringList{"青木", "加藤", "無名"}));
    EXPECT_EQ(mBook.registeredAddressList().at(1).printLog(), KRPrintLog::printed);

    // A second manager on the same file reads what the first wrote.
    KRAddressDataManager other(QUrl::fromLocalFile(folder()));
    EXPECT_EQ(other.registeredAddressList(), mBook.registeredAddressList());
}

TEST_F(KRAddressDataManagerTest, emptyListsAndUnmatchedEdits)
{
    EXPECT_FALSE(mBook.registerAddressDataWithAddressInfoList({}));
    EXPECT_FALSE(mBook.editAddressDataWithAddressInfoList({}));
    KRAddressDataInfo stranger = address(QStringLiteral("誰"), QStringLiteral("だれ"));
    // The ids are a null one, one of a row that does not exist, one that names another table, and
    // SQL text that is no id at all.
    for (const QString& id : {QString(), QStringLiteral("addressbook://AddressData/p99"),
                              QStringLiteral("addressbook://SenderData/p1"), QStringLiteral("1; DROP TABLE AddressData")}) {
        stranger.setAddressId(id);
        // An edit that matches no row counts as success, unlike the empty list above, which gives
        // false. It must not insert the record either, as the empty list at the end shows.
        EXPECT_TRUE(mBook.editAddressDataWithAddressInfo(stranger)) << id.toStdString();
    }
    EXPECT_TRUE(mBook.registeredAddressList().isEmpty());
}

TEST_F(KRAddressDataManagerTest, selectionSurvivesSavesAndNewRowsStartUnselected)
{
    ASSERT_TRUE(mBook.registerAddressDataWithAddressInfoList(
        {address("a", "あ"), address("i", "い"), address("u", "う"), address("e", "え")}));
    // The selection goes by the record's addressId. In kana order index 2 is "u" and index 0 is
    // "a".
    mBook.changeSelectWithData(mBook.registeredAddressList().at(2), true);
    mBook.changeSelectWithData(mBook.registeredAddressList().at(0), true);
    mBook.changeSelectWithData(address("x", "x"), true);  // no addressId: nothing
    KRAddressDataInfo added = address("ka", "か");
    ASSERT_TRUE(mBook.registerAddressDataWithAddressInfo(added));
    // The save in between must keep the selection, and the new "ka" must not join it. The result
    // is in list order, not in the order of selecting: "u" was selected first but comes second.
    EXPECT_EQ(familyNamesOf(mBook.selectedAddressList()), (QStringList{"a", "u"}));

    mBook.selectAllAddressData();
    EXPECT_EQ(mBook.selectedAddressList().size(), 5);
    mBook.deselectAllAddressData();
    EXPECT_TRUE(mBook.selectedAddressList().isEmpty());
}

TEST_F(KRAddressDataManagerTest, storedRowsTakeThePlacesAFreshReadGivesThem)
{
    // Readings in several groups, the same reading twice, an empty and an absent one, half-width kana.
    ASSERT_TRUE(mBook.registerAddressDataWithAddressInfoList({address("k1", "か"), address("n1", QString()),
                                                              address("e1", QStringLiteral("")), address("a1", "あい"), address("x1", "abc")}));
    // Asking for the list here makes the manager read it, so the writes below must fit their rows
    // into a list it already holds. Index 1 is k1, after a1 and before the ＃ rows.
    ASSERT_EQ(mBook.registeredAddressList().at(1).nameSet().givenName().familyName(), QStringLiteral("k1"));
    mBook.changeSelectWithData(mBook.registeredAddressList().at(1), true);
    KRAddressDataInfo full = address("f", "ふ");
    full.setPostCode(QStringLiteral("1000001"));
    // A null company and an empty department are different values, and the list in memory must
    // show them just as a fresh read does.
    full.setCompany(QString());
    full.setDepartment(QStringLiteral(""));
    full.setPrintLog(KRPrintLog::mourning);
    const QList<KRAddressDataInfo> added{address("k2", "か"), address("n2", QString()), address("e2", QStringLiteral("")),
                                         address("a2", "あ"),  address("x2", "ABC"),     address("h", "ﾊ"),
                                         full};
    ASSERT_TRUE(mBook.registerAddressDataWithAddressInfoList(added));
    std::optional<KRAddressDataManager::WriteOutcome> outcome;
    mBook.registerAddressDataInBackground({address("k3", "か"), address("z", "ン")},
                                          [&outcome](KRAddressDataManager::WriteOutcome done) { outcome = done; });
    QElapsedTimer clock;
    clock.start();
    // The callback arrives while events are processed, so waiting without this call would not end.
    // The limit of 60 seconds turns a lost callback into a failed assertion instead of a hang.
    while (!outcome && clock.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_EQ(outcome, KRAddressDataManager::WriteOutcome::Stored);

    QList<KRAddressDataInfo> listed = mBook.registeredAddressList();
    // あ comes before あい, and k1, k2 and k3 share one reading and keep the order they were stored
    // in. Half-width ﾊ sorts as は, ahead of ふ. In the ＃ group ABC comes before abc, then the null
    // readings, and the empty ones last.
    EXPECT_EQ(familyNamesOf(listed),
              (QStringList{"a2", "a1", "k1", "k2", "k3", "h", "f", "z", "x2", "x1", "n1", "n2", "e1", "e2"}));
    EXPECT_TRUE(listed.at(2).isSelected());
    // The selection is not part of what a fresh manager reads, so the mark is taken off this copy
    // before the lists are compared. k1 moved from index 1 to 2 when a2 went in ahead of it.
    listed[2].setIsSelected(false);
    KRAddressDataManager fresh(QUrl::fromLocalFile(folder()));
    EXPECT_EQ(listed, fresh.registeredAddressList());
    EXPECT_EQ(mBook.registeredAddressPrefix(), fresh.registeredAddressPrefix());
}

TEST_F(KRAddressDataManagerTest, aLongListGoesInWholeOrNotAtAllWithTheIdsAFreshReadFinds)
{
    // Long lists go in by groups of rows: two groups and a few rows more, after a deleted row.
    ASSERT_TRUE(mBook.registerAddressDataWithAddressInfoList({address("gone", "あ"), address("kept", "あ")}));
    // Both rows have the reading あ and keep their stored order, so index 0 is "gone". Its deletion
    // leaves a gap in the ids, so ids worked out from the number of rows would differ from those
    // in the file.
    ASSERT_TRUE(mBook.deleteAddresDataAtIndexes({0}));
    QList<KRAddressDataInfo> many;
    // Padding to three digits gives n000 to n130, names that the trigger below can pick out one by
    // one.
    for (int i = 0; i < 131; ++i)
        many << address(QStringLiteral("n%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("か"));
    ASSERT_TRUE(mBook.registerAddressDataWithAddressInfoList(many));
    KRAddressDataManager fresh(QUrl::fromLocalFile(folder()));
    EXPECT_EQ(mBook.registeredAddressList(), fresh.registeredAddressList());
    // The 131 new rows and "kept".
    EXPECT_EQ(mBook.registeredAddressList().size(), 132);

    // A row refused inside the second group leaves nothing of the list.
    execOnStore(storePath(), {QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON AddressData WHEN NEW.familyName = 'n100' "
                                             "BEGIN SELECT RAISE(ABORT, 'refused'); END")});
    // The trigger stops n100, the 101st row of the list, so the 100 rows ahead of it must be
    // undone as well.
    EXPECT_FALSE(mBook.registerAddressDataWithAddressInfoList(many));
    // Counting through a new manager shows the state of the file, not the list held by the one
    // whose write failed.
    KRAddressDataManager afterRefusal(QUrl::fromLocalFile(folder()));
    EXPECT_EQ(afterRefusal.registeredAddressList().size(), 132);
}

// An import into a book whose list was not read yet reads nothing back: the list is left to its
// first read, which brings every row, one another program stored after the import too.
TEST_F(KRAddressDataManagerTest, anImportIntoAnUnreadBookLeavesTheListToItsFirstRead)
{
    ASSERT_TRUE(mBook.registerAddressDataWithAddressInfoList({address("a", "あ"), address("o", "お")}));
    std::optional<KRAddressDataManager::WriteOutcome> outcome;
    mBook.registerAddressDataInBackground({address("e", "え")},
                                          [&outcome](KRAddressDataManager::WriteOutcome done) { outcome = done; });
    // The callback that sets outcome is delivered by event processing, so the loop has to keep it
    // running.
    while (!outcome)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_EQ(outcome, KRAddressDataManager::WriteOutcome::Stored);
    KRAddressDataManager other(QUrl::fromLocalFile(folder()));
    KRAddressDataInfo later = address("i", "い");
    // Stored through another manager after the import has finished, so mBook can learn of this row
    // only by reading the file.
    ASSERT_TRUE(other.registerAddressDataWithAddressInfo(later));

    // This is the first time the test asks mBook for its list. Had the import already read it, "i"
    // would be missing here.
    EXPECT_EQ(familyNamesOf(mBook.registeredAddressList()), (QStringList{"a", "i", "e", "o"}));
}

TEST_F(KRAddressDataManagerTest, deletesTheListedRowsAtIndexesAndNeverReusesIds)
{
    ASSERT_TRUE(mBook.registerAddressDataWithAddressInfoList(
        {address("a", "あ"), address("i", "い"), address("u", "う"), address("e", "え")}));
    const QString lastId = mBook.registeredAddressList().at(3).addressId();
    // Both indexes refer to the list as it stood before the call, so "a" and "u" go. Applied one
    // after the other, index 2 would hit "e" once "a" was gone.
    ASSERT_TRUE(mBook.deleteAddresDataAtIndexes({0, 2}));
    EXPECT_EQ(familyNamesOf(mBook.registeredAddressList()), (QStringList{"i", "e"}));

    // Index 1 is now "e", the row with the highest id. SQLite by default gives a new row the
    // highest id in the table plus one, so this is the case in which an id could come back.
    ASSERT_TRUE(mBook.deleteAddresDataAtIndexes({1}));
    KRAddressDataInfo added = address("o", "お");
    ASSERT_TRUE(mBook.registerAddressDataWithAddressInfo(added));
    EXPECT_NE(added.addressId(), lastId);
    // The deleted row's identity finds nothing: editing it must not touch the new row.
    KRAddressDataInfo ghost = address("ghost", "お");
    ghost.setAddressId(lastId);
    // The call succeeds because an unmatched edit is no error, but "o" must keep its name.
    ASSERT_TRUE(mBook.editAddressDataWithAddressInfo(ghost));
    EXPECT_EQ(familyNamesOf(mBook.registeredAddressList()), (QStringList{"i", "o"}));
}

TEST_F(KRAddressDataManagerTest, failedWritesLeaveNothingBehind)
{
    KRAddressDataInfo first = address("a", "あ");
    ASSERT_TRUE(mBook.registerAddressDataWithAddressInfo(first));
    execOnStore(storePath(),
                {QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON AddressData WHEN NEW.familyName = 'bad' "
                                "BEGIN SELECT RAISE(ABORT, 'refused'); END")});
    // The first row of the list goes in before the second fails: both must be gone.
    EXPECT_FALSE(mBook.registerAddressDataWithAddressInfoList({address("i", "い"), address("bad", "う")}));
    KRAddressDataInfo refused = address("bad", "か");
    EXPECT_FALSE(mBook.registerAddressDataWithAddressInfo(refused));
    // A record that was not stored must not carry an id, or a later edit would look for a row that
    // does not exist.
    EXPECT_TRUE(refused.addressId().isNull());
    execOnStore(storePath(), {QStringLiteral("DROP TRIGGER refuse")});

    // A further successful write shows that nothing was left pending: an "i" still waiting from
    // the failed list would be committed along with "e".
    ASSERT_TRUE(mBook.registerAddressDataWithAddressInfoList({address("e", "え")}));
    EXPECT_EQ(familyNamesOf(mBook.registeredAddressList()), (QStringList{"a", "e"}));
    EXPECT_TRUE(mBook.isCanBeTerminating());
}

TEST_F(KRAddressDataManagerTest, failedEditRollsBackEarlierRowsOfTheCall)
{
    ASSERT_TRUE(mBook.registerAddressDataWithAddressInfoList({address("a", "あ"), address("i", "い")}));
    execOnStore(storePath(),
                {QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON AddressData WHEN NEW.familyName = 'bad' "
                                "BEGIN SELECT RAISE(ABORT, 'refused'); END")});
    QList<KRAddressDataInfo> edited = mBook.registeredAddressList();
    // The first row gets a change the trigger lets through and the second one it refuses, so the
    // first update has already run when the call fails.
    edited[0].setPrintLog(KRPrintLog::mourning);
    edited[1].nameSet().givenName().setFamilyName(QStringLiteral("bad"));
    EXPECT_FALSE(mBook.editAddressDataWithAddressInfoList(edited));
    execOnStore(storePath(), {QStringLiteral("DROP TRIGGER refuse")});
    // An update still pending from the failed call would be written by this save, and the checks
    // below would then find the mourning mark.
    ASSERT_TRUE(mBook.save());
    EXPECT_EQ(mBook.registeredAddressList().at(0).printLog(), KRPrintLog::notPrinted);
    EXPECT_EQ(familyNamesOf(mBook.registeredAddressList()), (QStringList{"a", "i"}));
}

TEST_F(KRAddressDataManagerTest, senderAndFontsAreSingleRows)
{
    // With no sender row stored, the answer is a default record: shown, without data and with a
    // null id.
    const KRSenderDataInfo empty = mBook.registeredSenderDataInfo();
    EXPECT_TRUE(empty.show());
    EXPECT_TRUE(empty.isDataEmpty());
    EXPECT_TRUE(empty.addressId().isNull());
    EXPECT_EQ(mBook.registeredAddressFontDataInfo(), KRFontDataInfo());

    KRSenderDataInfo sender;
    sender.setShow(false);
    sender.setAddress1(QStringLiteral("東京都"));
    ASSERT_TRUE(mBook.registerSenderDataWithSenderDataInfo(sender));
    sender.setContact1(QStringLiteral("03-0000-0000"));
    // A second registration replaces the first, so the contact is found together with the earlier
    // show flag. The fonts below follow the same rule.
    ASSERT_TRUE(mBook.registerSenderDataWithSenderDataInfo(sender));
    const KRSenderDataInfo stored = mBook.registeredSenderDataInfo();
    EXPECT_FALSE(stored.show());
    EXPECT_EQ(stored.contact1(), QStringLiteral("03-0000-0000"));

    KRFontDataInfo font;
    font.setFontName(QStringLiteral("Noto Serif CJK JP"));
    font.setColor(KRColor{1.0, 0.0, 0.0, 1.0});
    ASSERT_TRUE(mBook.registerSenderFontDataWithFontDataInfo(font));
    font.setFontName(QStringLiteral("Noto Sans CJK JP"));
    ASSERT_TRUE(mBook.registerSenderFontDataWithFontDataInfo(font));
    const KRFontDataInfo storedFont = mBook.registeredSenderFontDataInfo();
    EXPECT_EQ(storedFont.fontName(), QStringLiteral("Noto Sans CJK JP"));
    // The colour code has alpha in the top byte, then red, green and blue: opaque red gives FF FF
    // 00 00.
    EXPECT_EQ(storedFont.fontColorCode(), 0xFFFF0000u);
    // The sender font and the address font are kept apart, so the address font still has its
    // default value.
    EXPECT_EQ(mBook.registeredAddressFontDataInfo(), KRFontDataInfo());
}

TEST(KRAddressDataManager, aFileInPlaceOfTheFolderGivesAnEmptyBookAndFailingWrites)
{
    QTemporaryDir dir;
    // A plain file takes the name the folder would need, so the folder cannot be created and the
    // book has no store.
    QFile blocker(dir.filePath(QStringLiteral("Database")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    KRAddressDataManager book(QUrl::fromLocalFile(blocker.fileName()));
    KRAddressDataInfo info = address("a", "あ");
    EXPECT_FALSE(book.hasStore());
    EXPECT_FALSE(book.registerAddressDataWithAddressInfo(info));
    EXPECT_FALSE(book.editAddressDataWithAddressInfo(info));
    EXPECT_FALSE(book.deleteAddresDataAtIndexes({0}));
    EXPECT_FALSE(book.registerSenderDataWithSenderDataInfo(KRSenderDataInfo()));
    EXPECT_FALSE(book.registerAddressFontDataWithFontDataInfo(KRFontDataInfo()));
    EXPECT_FALSE(book.save());
    EXPECT_TRUE(book.registeredAddressList().isEmpty());
    EXPECT_TRUE(book.registeredSenderDataInfo().show());
    EXPECT_FALSE(book.isSavedPostcodeDictionary());

    QList<bool> results;
    book.updatePostcodeData([&results](bool result) { results.append(result); });
    QElapsedTimer timer;
    timer.start();
    // Runs for the full half second instead of stopping at the first answer, so that a second call
    // of the callback would be noticed too. Exactly one false is expected.
    while (timer.elapsed() < 500)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(results, QList<bool>{false});
}
