/*
 * Exercises zipping, unzipping and the reading of the system's version through the static
 * functions of WNTaskController. The zip functions report through a success and a failure block,
 * which succeeds() turns into one bool. makeTree() supplies the folder to pack, and the archives
 * are examined with the unzip tool and Python's zipfile, so the writer is not judged by its own
 * reader alone. The tests therefore need both programs on the host.
 */
#include "NSTaskExtension.h"
#include "WNTaskController.h"

#include "UtilityTestSupport.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Runs an operation and answers whether its success block ran; fails the test unless exactly one block ran.
template<typename Operation>
bool succeeds(Operation operation)
{
    // The blocks capture these locals by reference and the counts are read as soon as the
    // operation returns. The operation must therefore call its block before returning: a later
    // call would miss the check and write to locals that are gone.
    int successes = 0;
    int failures = 0;
    operation([&] { ++successes; },
              [&](const WNTaskError& error) {
                  ++failures;
                  // A failure carries no details: the domain is empty and the code 0, so a caller
                  // learns only that the run failed.
                  EXPECT_TRUE(error.domain.isEmpty());
                  EXPECT_EQ(error.code, 0);
              });
    EXPECT_EQ(successes + failures, 1);
    return successes == 1;
}

// The entry names as the unzip tool lists them, sorted.
QStringList entryNames(const QString& zipPath)
{
    std::optional<QString> listing;
    // -Z1 makes unzip list bare entry names, one a line. Without a listing the result is an empty
    // list, which fails the caller's comparison instead of crashing here.
    NSTaskExtension::taskWithLaunchPath(QStringLiteral("/usr/bin/unzip"), QStringList{QStringLiteral("-Z1"), zipPath}, &listing,
                                        nullptr);
    QStringList names = listing.value_or(QString()).split(u'\n', Qt::SkipEmptyParts);
    names.sort();
    return names;
}

// Builds the folder most tests pack and returns its path; it lasts only as long as dir. The space
// in "page 1" and the accent in "café.png" are there to catch wrong splitting of arguments and
// wrong encoding of names. mkpath makes "project" along with the subfolder.
QString makeTree(const QTemporaryDir& dir)
{
    const QString folder = dir.filePath(QStringLiteral("project"));
    QDir().mkpath(folder + QStringLiteral("/page 1"));
    UtilityTestSupport::writeFile(folder + QStringLiteral("/_info.json"), "{}");
    UtilityTestSupport::writeFile(folder + QStringLiteral("/page 1/café.png"), "png");
    return folder;
}

}  // namespace

TEST(WNTaskController, zipsAFolderByRelativePathsAndUnzipsItBack)
{
    QTemporaryDir dir;
    const QString folder = makeTree(dir);
    const QString archive = dir.filePath(QStringLiteral("project.zip"));
    ASSERT_TRUE(succeeds([&](auto s, auto f) { WNTaskController::zipWithDirectory(folder, archive, std::nullopt, s, f); }));
    // Names are relative to the packed folder, so none begins with "project/", and the subfolder
    // has an entry of its own.
    EXPECT_EQ(entryNames(archive), (QStringList{"_info.json", "page 1/", "page 1/café.png"}));

    // This folder does not exist yet; unzipping has to create it.
    const QString out = dir.filePath(QStringLiteral("out"));
    ASSERT_TRUE(succeeds([&](auto s, auto f) { WNTaskController::unzipFileWithPath(archive, out, QString(), s, f); }));
    EXPECT_EQ(UtilityTestSupport::readFile(out + QStringLiteral("/page 1/café.png")), QByteArray("png"));

    // Without a target the files land beside the archive: project.zip lies in dir, so _info.json
    // is expected in dir itself, not in dir/project.
    ASSERT_TRUE(succeeds([&](auto s, auto f) { WNTaskController::unzipFileWithPath(archive, s, f); }));
    EXPECT_EQ(UtilityTestSupport::readFile(dir.filePath(QStringLiteral("_info.json"))), QByteArray("{}"));
}

TEST(WNTaskController, zipsAFileUnderItsBareName)
{
    QTemporaryDir dir;
    const QString folder = makeTree(dir);
    const QString archive = dir.filePath(QStringLiteral("one.zip"));
    // The parent folders are dropped from the entry's name. The password is an empty string here,
    // where the folder test passes nullopt.
    ASSERT_TRUE(succeeds([&](auto s, auto f) {
        WNTaskController::zipWithFilePath(folder + QStringLiteral("/page 1/café.png"), archive, QString(), s, f);
    }));
    EXPECT_EQ(entryNames(archive), QStringList{QStringLiteral("café.png")});
}

TEST(WNTaskController, passwordFormsEncryptAndDecryptInProcess)
{
    QTemporaryDir dir;
    const QString folder = makeTree(dir);
    const QString archive = dir.filePath(QStringLiteral("secret.zip"));
    // A single space is a password like any other. Code that trimmed it or took blank for none
    // would write an archive readable without one, and the first check below would fail.
    const QString password = QStringLiteral(" ");
    ASSERT_TRUE(succeeds([&](auto s, auto f) { WNTaskController::zipWithDirectory(folder, archive, password, s, f); }));

    // An independent reader needs the password and accepts it.
    EXPECT_TRUE(UtilityTestSupport::runPython(
                    QStringLiteral("import zipfile,sys; print(zipfile.ZipFile(sys.argv[1]).read('_info.json'))"), {archive})
                    .contains(QStringLiteral("password required")));
    // zipfile decrypts only the traditional ZIP encryption, so this check also pins the scheme the
    // archive is written with.
    EXPECT_EQ(UtilityTestSupport::runPython(
                  QStringLiteral(
                      "import zipfile,sys; print(zipfile.ZipFile(sys.argv[1]).read('page 1/café.png', pwd=b' ').decode())"),
                  {archive}),
              QStringLiteral("png"));

    const QString out = dir.filePath(QStringLiteral("out"));
    // The wrong password is tried first, into the same folder, so the right one must still succeed
    // after a failed attempt.
    EXPECT_FALSE(
        succeeds([&](auto s, auto f) { WNTaskController::unzipFileWithPath(archive, out, QStringLiteral("wrong"), s, f); }));
    ASSERT_TRUE(succeeds([&](auto s, auto f) { WNTaskController::unzipFileWithPath(archive, out, password, s, f); }));
    EXPECT_EQ(UtilityTestSupport::readFile(out + QStringLiteral("/page 1/café.png")), QByteArray("png"));

    const QString single = dir.filePath(QStringLiteral("single.zip"));
    ASSERT_TRUE(succeeds([&](auto s, auto f) {
        WNTaskController::zipWithFilePath(folder + QStringLiteral("/_info.json"), single, QStringLiteral("pw"), s, f);
    }));
    // Entry names stay listable without the password; only the contents are encrypted.
    EXPECT_EQ(entryNames(single), QStringList{QStringLiteral("_info.json")});
}

TEST(WNTaskController, failedOrRefusedRunsCallTheFailureBlock)
{
    QTemporaryDir dir;
    // Python writes the archives because they need names, modes and sizes an ordinary packing run
    // does not produce. The upper 16 bits of external_attr hold the Unix mode: 0o120777 is a
    // symbolic link, 0o010644 a pipe. The two pack_into calls overwrite the uncompressed size in
    // the local header and in the central directory, so both copies agree on 1000 bytes while the
    // data inflates to 20 MiB.
    const QString made = UtilityTestSupport::runPython(QStringLiteral(R"(
import zipfile, sys, os, struct
with zipfile.ZipFile(os.path.join(sys.argv[1], 'dotdot.zip'), 'w') as z:
    z.writestr('../escape.txt', 'x')
with zipfile.ZipFile(os.path.join(sys.argv[1], 'absolute.zip'), 'w') as z:
    z.writestr('/tmp/absolute.txt', 'x')
with zipfile.ZipFile(os.path.join(sys.argv[1], 'link.zip'), 'w') as z:
    info = zipfile.ZipInfo('link')
    info.create_system = 3
    info.external_attr = (0o120777 << 16)
    z.writestr(info, '/etc/passwd')
# A link or pipe is one whatever host system the archive names.
for name, system, mode in (('dos-link', 0, 0o120777), ('ntfs-link', 11, 0o120777), ('fifo', 3, 0o010644)):
    with zipfile.ZipFile(os.path.join(sys.argv[1], name + '.zip'), 'w') as z:
        info = zipfile.ZipInfo('link')
        info.create_system = system
        info.external_attr = (mode << 16)
        z.writestr(info, '/etc/passwd')
# 160 MiB of zeros in a small archive.
with zipfile.ZipFile(os.path.join(sys.argv[1], 'bomb.zip'), 'w', zipfile.ZIP_DEFLATED) as z:
    with z.open('zeros', 'w', force_zip64=True) as f:
        for _ in range(160):
            f.write(bytes(1 << 20))
# An entry declaring a kilobyte that inflates to 20 MiB.
path = os.path.join(sys.argv[1], 'understated.zip')
with zipfile.ZipFile(path, 'w', zipfile.ZIP_DEFLATED) as z:
    z.writestr('zeros', bytes(20 << 20))
data = bytearray(open(path, 'rb').read())
struct.pack_into('<I', data, data.find(b'PK\x03\x04') + 22, 1000)
struct.pack_into('<I', data, data.find(b'PK\x01\x02') + 24, 1000)
open(path, 'wb').write(data)
print('ok')
)"),
                                                       {dir.path()});
    // "ok" is printed last, so it also shows that the script got through all the archives.
    ASSERT_EQ(made, QStringLiteral("ok"));
    UtilityTestSupport::writeFile(dir.filePath(QStringLiteral("garbage.zip")), "not a zip");

    // All runs share this folder, so whatever one of them leaves behind still counts in the checks
    // after the loop. Both bomb.zip and understated.zip name their entry "zeros", and the size
    // limit there covers the two.
    const QString out = dir.filePath(QStringLiteral("out"));
    // missing.zip is never made. Each archive goes through the form without a password and the one
    // with it, since the two unpack by different means and both must refuse.
    for (const char* name : {"missing.zip", "garbage.zip", "dotdot.zip", "absolute.zip", "link.zip", "dos-link.zip",
                             "ntfs-link.zip", "fifo.zip", "bomb.zip", "understated.zip"}) {
        const QString archive = dir.filePath(QString::fromUtf8(name));
        EXPECT_FALSE(succeeds([&](auto s, auto f) { WNTaskController::unzipFileWithPath(archive, out, std::nullopt, s, f); }))
            << name;
        EXPECT_FALSE(succeeds([&](auto s, auto f) {
            WNTaskController::unzipFileWithPath(archive, out, QStringLiteral("pw"), s, f);
        })) << name;
    }
    // "../escape.txt" taken from out would land here, one level up.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("escape.txt"))));
    EXPECT_FALSE(QFileInfo::exists(out + QStringLiteral("/link")));
    // The unzip tool stops at the declared kilobyte; the in-process form refuses the entry at once.
    EXPECT_LE(QFileInfo(out + QStringLiteral("/zeros")).size(), 1000);

    EXPECT_FALSE(succeeds([&](auto s, auto f) {
        WNTaskController::zipWithFilePath(dir.filePath(QStringLiteral("missing.txt")), dir.filePath(QStringLiteral("m.zip")),
                                          std::nullopt, s, f);
    }));
}

TEST(WNTaskController, productVersionComesFromOsRelease)
{
    // A system without VERSION_ID gives an empty string in Python and nullopt in the function;
    // value_or makes the two comparable.
    const QString expected = UtilityTestSupport::runPython(
        QStringLiteral("import platform; print(platform.freedesktop_os_release().get('VERSION_ID', ''))"));
    const std::optional<QString> version = WNTaskController::getProductVersionBySwVers();
    EXPECT_EQ(version.value_or(QString()), expected);

    QTemporaryDir dir;
    // The rows cover a value in double quotes, without quotes, and in single quotes with no
    // newline at the end. A missing key and an empty value both answer nullopt, not an empty
    // string.
    const struct
    {
        QByteArray content;
        std::optional<QString> version;
    } cases[] = {
        {"NAME=\"Debian GNU/Linux\"\nVERSION_ID=\"12\"\n", QStringLiteral("12")},
        {"VERSION_ID=22.04\n", QStringLiteral("22.04")},
        {"VERSION_ID='3.19.1'", QStringLiteral("3.19.1")},
        {"NAME=Arch\n", std::nullopt},
        {"VERSION_ID=\n", std::nullopt},
    };
    const QString path = dir.filePath(QStringLiteral("os-release"));
    for (const auto& c : cases) {
        // One path is rewritten for every row, so the function must read the file afresh on each
        // call; a remembered "12" would fail the second row.
        UtilityTestSupport::writeFile(path, c.content);
        EXPECT_EQ(WNTaskController::versionIdOfOsRelease(path), c.version) << c.content.constData();
    }
    EXPECT_FALSE(WNTaskController::versionIdOfOsRelease(dir.filePath(QStringLiteral("none"))).has_value());
}
