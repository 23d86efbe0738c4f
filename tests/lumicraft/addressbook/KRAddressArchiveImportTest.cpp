// Address archives (".qad"): zip files encrypted with the archive password, made here with the zip
// tool, imported in a second process that may not start any program.

#include "KRImportAddressBook.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Gives a test its own temporary folder, where files from content are packed into an archive
// beside it and a child process imports that archive. The usual path is writeContent, makeArchive,
// importInChild, then filesLeft to see what the child left behind.
class KRAddressArchiveImportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mDir.isValid());
        ASSERT_TRUE(QDir().mkpath(content()));
        ASSERT_TRUE(QDir().mkpath(runtime()));
        // The XDG base directory specification wants a runtime folder that is open to its owner
        // alone, mode 0700.
        QFile::setPermissions(runtime(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    QString content() const { return mDir.filePath(QStringLiteral("content")); }
    QString runtime() const { return mDir.filePath(QStringLiteral("runtime")); }

    void writeContent(const QString& name, const QByteArray& bytes)
    {
        QFile file(content() + u'/' + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // zip run in the content folder with the given arguments; the archive path is returned.
    QString makeArchive(const QString& name, const QStringList& arguments)
    {
        const QString archive = mDir.filePath(name);
        QProcess zip;
        zip.setWorkingDirectory(content());
        // The last argument names the file to pack, and the archive path must come just before it:
        // {"-P", password, "book.csv"} runs as zip -q -P password archive book.csv. The list needs
        // at least one element.
        zip.start(QStringLiteral("zip"),
                  QStringList{QStringLiteral("-q")} + arguments.mid(0, arguments.size() - 1) + QStringList{archive}
                      + arguments.mid(arguments.size() - 1));
        EXPECT_TRUE(zip.waitForFinished(30000) && zip.exitCode() == 0) << zip.readAllStandardError().toStdString();
        return archive;
    }

    // The import's answer from the second process: the record count or "failed" with the error code;
    // its log lines and error message too.
    QString importInChild(const QString& archive, QString* log)
    {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), mDir.filePath(QStringLiteral("config")));
        child.setProcessEnvironment(environment);
        child.start(QStringLiteral(ADDRESSBOOK_CHILD), {QStringLiteral("import"), archive});
        // A refused import must end with exit code 0 as well, since its result is the text on
        // standard output. Another code means the child itself went wrong.
        EXPECT_TRUE(child.waitForFinished(60000));
        EXPECT_EQ(child.exitCode(), 0);
        *log = QString::fromUtf8(child.readAllStandardError());
        return QString::fromUtf8(child.readAllStandardOutput()).trimmed();
    }

    // Files left below the private temporary root.
    QStringList filesLeft() const
    {
        QStringList files;
        // QDir::Files alone passes over dot files and broken links; Hidden and System bring them
        // in. Empty folders left behind are not counted.
        QDirIterator it(runtime(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next();
        return files;
    }

    QTemporaryDir mDir;
};

}  // namespace

TEST_F(KRAddressArchiveImportTest, importsWithThePasswordAndRefusesEverythingElse)
{
    // The child is handed just the archive path, so an archive that should open has to be
    // encrypted with this default password.
    const QString password = KRImportAddressBook::defaultArchivePassword;
    writeContent(QStringLiteral("book.csv"), QStringLiteral("姓,名\n山田,太郎\n鈴木,花子\n").toUtf8());
    writeContent(QStringLiteral("note.txt"), "no addresses");
    // With -y, zip stores this link as a link instead of the file it leads to, so link.qad holds
    // an entry with a CSV name that must still be refused.
    ASSERT_TRUE(QFile::link(QStringLiteral("/etc/passwd"), content() + QStringLiteral("/link.csv")));

    struct Case
    {
        const char* name;
        QStringList zipArguments;
        const char* expected;
    };
    // A wrong password and a link entry expect code 6, an archive without a CSV expects code 7.
    // plain.qad is not encrypted, yet its expected fault is the lack of a CSV, not the lack of
    // encryption.
    const Case cases[] = {
        {"good.qad", {"-P", password, "book.csv"}, "2"},
        {"wrong.qad", {"-P", "not-the-password", "book.csv"}, "failed 6"},
        {"nocsv.qad", {"-P", password, "note.txt"}, "failed 7"},
        {"link.qad", {"-y", "-P", password, "link.csv"}, "failed 6"},
        {"plain.qad", {"note.txt"}, "failed 7"},
    };
    for (const Case& c : cases) {
        const QString archive = makeArchive(QString::fromLatin1(c.name), c.zipArguments);
        QString log;
        EXPECT_EQ(importInChild(archive, &log), QString::fromLatin1(c.expected)) << c.name << "\n" << log.toStdString();
        EXPECT_FALSE(log.contains(password)) << c.name;
        // Unpacked files must be gone after a successful import as well as after a refused one.
        EXPECT_EQ(filesLeft(), QStringList()) << c.name;
    }
}

TEST_F(KRAddressArchiveImportTest, refusesEntriesThatLeaveTheirFolder)
{
    // The zip tool will not store such names; Python's zipfile does.
    for (const char* entry : {"../escape.csv", "/tmp/absolute.csv", "a/../../up.csv"}) {
        const QString archive = mDir.filePath(QStringLiteral("escape.qad"));
        QProcess python;
        python.start(QStringLiteral("python3"),
                     {QStringLiteral("-c"),
                      QStringLiteral("import sys, zipfile\n"
                                     "with zipfile.ZipFile(sys.argv[1], 'w') as z:\n"
                                     "    z.writestr(sys.argv[2], '姓,名\\n山田,太郎\\n')\n"),
                      archive, QString::fromLatin1(entry)});
        // The archive path is the same in each round, so a failed Python run has to stop the test,
        // or the import would read the archive of the round before.
        ASSERT_TRUE(python.waitForFinished(30000) && python.exitCode() == 0) << python.readAllStandardError().toStdString();
        QString log;
        EXPECT_EQ(importInChild(archive, &log), QStringLiteral("failed 6")) << entry;
        EXPECT_EQ(filesLeft(), QStringList()) << entry;
        EXPECT_FALSE(QFile::exists(runtime() + QStringLiteral("/escape.csv"))) << entry;
    }
}

// Both archives hold an entry named old.csv and both children share one runtime folder. A file
// left by the first import could be picked up by the second, which would then answer 1 instead of
// "failed 6".
TEST_F(KRAddressArchiveImportTest, aWrongPasswordNeverImportsAnEarlierFile)
{
    writeContent(QStringLiteral("old.csv"), QStringLiteral("姓,名\n古い,名前\n").toUtf8());
    const QString good
        = makeArchive(QStringLiteral("good.qad"), {"-P", KRImportAddressBook::defaultArchivePassword, "old.csv"});
    const QString wrong = makeArchive(QStringLiteral("wrong.qad"), {"-P", "other", "old.csv"});
    QString log;
    EXPECT_EQ(importInChild(good, &log), QStringLiteral("1"));
    EXPECT_EQ(importInChild(wrong, &log), QStringLiteral("failed 6"));
}
