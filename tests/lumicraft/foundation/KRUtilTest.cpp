/*
 * Pins the answers of small helpers for versions, text encodings, JSON, photo dates, main-thread
 * work, job names and captions, mostly by running a table of inputs through one call. The photo
 * date tests write real image files, set the Exif text with Exiv2 and read it back through the
 * helper. Tests that rely on stored settings first point an XDG variable at a fresh folder, and
 * those that change the application version put it back, because both are shared by the whole
 * process. The thread tests drive the main event queue themselves.
 */
#include "KRConfig.h"
#include "KRPath.h"
#include "KRSettings.h"
#include "KRUtil.h"
#include "WNPropertyListSerialization.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QThread>
#include <QTimeZone>
#include <QtConcurrent>

#include <exiv2/exiv2.hpp>

namespace {

// QStringEncoder looks the codec up by name; names outside Qt's built-in set, such as windows-31j,
// need a Qt built with ICU.
QByteArray encoded(const QString& text, const char* codec)
{
    QStringEncoder encoder(codec);
    return encoder.encode(text);
}

// The image is saved first because Exiv2 opens an existing file. ASSERT_TRUE needs a function
// returning void and leaves only this helper, so the calling test goes on after a failure here.
void writeJpegWithExifDate(const QString& path, const char* key, const char* date)
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::blue);
    // Only a lower-case "tif" ending selects TIFF; "photo.JPG" is therefore written as a JPEG.
    ASSERT_TRUE(image.save(path, path.endsWith("tif") ? "tiff" : "jpeg"));
    auto file = Exiv2::ImageFactory::open(QFile::encodeName(path).toStdString());
    file->readMetadata();
    // The tags are changed in a copy of what was read and then set as a whole, so tags already in
    // the file are kept.
    Exiv2::ExifData exif = file->exifData();
    exif[key] = std::string(date);
    file->setExifData(exif);
    file->writeMetadata();
}

}  // namespace

TEST(KRUtil, versionComparisonAnswersMinusOneWhenTheFirstIsNewer)
{
    struct Case
    {
        QString first;
        QString second;
        int expected;
    };
    // The order of the arguments matters: an extra part makes the first version newer (1.0.1
    // against 1.0 gives -1), but an extra part in the second one gives 0. Parts compare as
    // numbers, so 10.0 is newer than 9.9. An empty first version ranks below 1, while a null one
    // answers 0 even against 9.
    const Case cases[] = {
        {"4.1", "4.0", -1},  {"4.0", "4.1", 1}, {"1.0.1", "1.0", -1}, {"1.0", "1.0.1", 0},
        {"10.0", "9.9", -1}, {"2.3", "2.3", 0}, {"", "0", 0},         {"", "1", 1},
        {"4.1a", "4.1", 0},  {"4", "4.0.0", 0}, {QString(), "9", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KRUtil::comparisonVersion(c.first, c.second), c.expected)
            << c.first.toStdString() << " vs " << c.second.toStdString();
}

TEST(KRUtil, versionCodeIsTheFirstThreeCharacters)
{
    const QString saved = QCoreApplication::applicationVersion();
    QCoreApplication::setApplicationVersion("4.1.2");
    EXPECT_EQ(KRUtil::currentKRV(), QString("4.1"));
    // "4" has fewer than three characters, so there is no code at all rather than a shortened one.
    QCoreApplication::setApplicationVersion("4");
    EXPECT_EQ(KRUtil::currentKRV(), std::nullopt);
    QCoreApplication::setApplicationVersion(saved);
}

TEST(KRUtil, encodingGuessFollowsTheListOrder)
{
    const QString japanese = QString::fromUtf8("東京都千代田区 テスト");
    struct Case
    {
        const char* label;
        QByteArray data;
        KRStringEncoding expected;
    };
    // The UTF-16 bytes are copied in the host's own order, which agrees with the FF FE mark on a
    // little-endian machine. The escape case splits its literal because a "b" straight after \x1B
    // would be read as another hex digit. The last row shows the end of the guessing: a lone E9
    // byte fits none of the earlier encodings and comes out as Mac OS Roman.
    const Case cases[] = {
        {"empty", QByteArray(), KRStringEncoding::UTF8},
        {"ascii", "plain, ascii text\n", KRStringEncoding::UTF8},
        {"utf-8", japanese.toUtf8(), KRStringEncoding::UTF8},
        {"cp932", encoded(japanese, "windows-31j"), KRStringEncoding::ShiftJIS},
        {"euc-jp", encoded(QString::fromUtf8("東京都千代田区"), "EUC-JP"), KRStringEncoding::EUCJP},
        {"iso-2022-jp", encoded(japanese, "ISO-2022-JP"), KRStringEncoding::ISO2022JP},
        {"utf-16 with mark",
         QByteArray("\xFF\xFE", 2) + QByteArray(reinterpret_cast<const char*>(japanese.utf16()), japanese.size() * 2),
         KRStringEncoding::UTF16},
        {"escape byte without ISO-2022-JP",
         "a\x1B"
         "b",
         KRStringEncoding::UTF8},
        {"latin-1 byte", "caf\xE9", KRStringEncoding::MacOSRoman},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KRUtil::detectEncoding(c.data), c.expected) << c.label;
    // Bytes that are no UTF-8 text: a character cut short, a surrogate, a byte-order mark alone.
    for (const QByteArray& bytes : {QByteArray("\xE6\x9D\xB1\xE4"), QByteArray("a\xED\xA0\x80"), QByteArray("\xEF\xBB\xBF")})
        EXPECT_NE(KRUtil::detectEncoding(bytes), KRStringEncoding::UTF8) << bytes.toHex().constData();

    // The guessed encoding decodes the text back.
    const QByteArray cp932 = encoded(japanese, "windows-31j");
    // Ties the two helpers together: the codec name given for a guessed encoding must be one
    // QStringDecoder knows, or the text does not come back.
    QStringDecoder decoder(KRUtil::codecNameForEncoding(KRUtil::detectEncoding(cp932)).constData());
    EXPECT_EQ(decoder.decode(cp932), japanese);
}

TEST(KRUtil, jsonAllowsFragmentsAndWritesPlainSlashes)
{
    EXPECT_EQ(KRUtil::jsonObjectWithData("42"), QJsonValue(42));
    EXPECT_EQ(KRUtil::jsonObjectWithData("\"text\""), QJsonValue("text"));
    EXPECT_EQ(KRUtil::jsonObjectWithData("{\"a\":[1]}")->toObject().value("a").toArray().size(), 1);
    // "1,2" would become a valid array of two if it were merely put between brackets, so it checks
    // that a fragment is one value only. Empty input answers no value, too.
    for (const QByteArray& bad : {QByteArray("1,2"), QByteArray("{"), QByteArray(""), QByteArray("1] , [2")})
        EXPECT_FALSE(KRUtil::jsonObjectWithData(bad)) << bad.constData();

    // JSON also allows a slash to be written as \/, which parses to the same string, so only a
    // look at the text itself can tell the two forms apart.
    const QString text = KRUtil::jsonStringWithDictionary(QJsonObject{{"path", "a/b/c"}});
    EXPECT_TRUE(text.contains("\"a/b/c\""));
    EXPECT_FALSE(text.contains("\\/"));
}

TEST(KRUtil, shootingDateKeepsTheWallClockTimeOfTheExifText)
{
    QTemporaryDir dir;
    const QString jpeg = dir.filePath("photo.JPG");
    writeJpegWithExifDate(jpeg, "Exif.Photo.DateTimeOriginal", "2024:01:01 20:00:00");
    // The Exif text carries no time zone. Date and time are compared apart, so 20:00 must come
    // back as 20:00 whatever zone the machine is in.
    const QDateTime date = KRUtil::extractShootingDateFromFile(jpeg);
    EXPECT_EQ(date.date(), QDate(2024, 1, 1));
    EXPECT_EQ(date.time(), QTime(20, 0));

    const QString tiff = dir.filePath("scan.tif");
    // The TIFF holds its date under Exif.Image.DateTime, the JPEG above under
    // Exif.Photo.DateTimeOriginal.
    writeJpegWithExifDate(tiff, "Exif.Image.DateTime", "2019:07:31 23:59:58");
    EXPECT_EQ(KRUtil::extractShootingDateFromFile(tiff), QDateTime(QDate(2019, 7, 31), QTime(23, 59, 58)));

    // A JPEG without the date, and any other kind, answer the modification date.
    QImage plain(2, 2, QImage::Format_RGB32);
    plain.fill(Qt::red);
    ASSERT_TRUE(plain.save(dir.filePath("bare.jpg"), "jpeg"));
    EXPECT_EQ(KRUtil::extractShootingDateFromFile(dir.filePath("bare.jpg")),
              QFileInfo(dir.filePath("bare.jpg")).lastModified());
    ASSERT_TRUE(plain.save(dir.filePath("shot.png"), "png"));
    EXPECT_EQ(KRUtil::extractShootingDateFromFile(dir.filePath("shot.png")),
              QFileInfo(dir.filePath("shot.png")).lastModified());
}

TEST(KRUtil, smallDecisions)
{
    // A square counts as 0; the width must exceed the height, as in 101 by 100, to give 1.
    EXPECT_EQ(KRUtil::directionWithSize({100, 100}), 0);
    EXPECT_EQ(KRUtil::directionWithSize({101, 100}), 1);
    EXPECT_TRUE(KRUtil::isVivoraSupportExtension("JPeG"));
    EXPECT_FALSE(KRUtil::isVivoraSupportExtension("png"));
    EXPECT_TRUE(KRUtil::isSupportExtension("png"));
    EXPECT_TRUE(KRUtil::isSupportExtension("JPG"));
    EXPECT_FALSE(KRUtil::isSupportExtension("txt"));
    EXPECT_EQ(KRUtil::argumentsWithIndex(0), QCoreApplication::arguments().at(0));
    // An index past the last argument answers no value instead of reading out of range.
    EXPECT_FALSE(KRUtil::argumentsWithIndex(999));
    EXPECT_TRUE(KRUtil::osVersion().startsWith("Linux"));

    QImage wide(4, 2, QImage::Format_RGB32);
    wide.fill(Qt::white);
    wide.setPixel(0, 0, qRgb(255, 0, 0));  // top-left
    // A quarter turn counter-clockwise: the 4 by 2 image becomes 2 by 4, and the pixel at (x, y)
    // moves to (y, 3 - x), so (0, 0) lands on (0, 3).
    const QImage turned = KRUtil::printRotateImage(wide);
    EXPECT_EQ(turned.size(), QSize(2, 4));
    EXPECT_EQ(turned.pixel(0, 3), qRgb(255, 0, 0));  // top-left goes to bottom-left
}

TEST(KRUtil, mainThreadHopsRunOnTheMainThread)
{
    QThread* main = QThread::currentThread();
    QThread* ranOn = nullptr;
    auto future = QtConcurrent::run([&] { KRUtil::executeMainThreadSync([&] { ranOn = QThread::currentThread(); }); });
    // The worker's function has to run on this thread, so this thread must keep processing events;
    // simply blocking on the future could leave both waiting for each other.
    while (!future.isFinished())
        QCoreApplication::processEvents();
    EXPECT_EQ(ranOn, main);

    bool ranAtOnce = false;
    // Called on the main thread itself, the function runs before the call returns: no events are
    // processed before the check.
    KRUtil::executeMainThread([&] { ranAtOnce = true; });
    EXPECT_TRUE(ranAtOnce);
}

TEST(KRUtil, nextMainTurnRunsAfterTheCurrentEventInOrderAndNotAfterItsGuard)
{
    QStringList ran;
    auto guard = std::make_unique<QObject>();
    QObject keeper;
    KRUtil::executeOnNextMainTurn(&keeper, [&] {
        ran << "first";
        // Posted while the queue runs: after everything posted before it.
        KRUtil::executeOnNextMainTurn(nullptr, [&] { ran << "nested"; });
    });
    KRUtil::executeOnNextMainTurn(guard.get(), [&] { ran << "dropped"; });
    KRUtil::executeOnNextMainTurn(nullptr, [&] { ran << "second"; });
    EXPECT_TRUE(ran.isEmpty());
    // Destroying the guard while its function is still queued is what drops it; a null guard, as
    // for "second", ties the function to no object.
    guard.reset();
    // Nothing may run until the queue is delivered here. The second call makes sure that work
    // posted during the first one is delivered as well.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(ran, QStringList({"first", "second", "nested"}));
}

namespace {

// Points an environment variable at a fresh folder for one test.
class FolderEnvironment
{
public:
    explicit FolderEnvironment(const char* name)
        : mName(name)
        , mSaved(qgetenv(name))
    {
        // The old value is already held in mSaved by now, as members are initialised before the
        // constructor's body.
        qputenv(name, mDir.path().toUtf8());
    }
    // Runs before the members are destroyed, so the variable stops naming the folder before
    // QTemporaryDir removes it.
    ~FolderEnvironment() { qputenv(mName, mSaved); }
    QString path() const { return mDir.path(); }

private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass string
    // literals.
    const char* mName;
    QTemporaryDir mDir;
    QByteArray mSaved;
};

}  // namespace

TEST(KRUtil, firstLaunchOfANewVersion)
{
    FolderEnvironment config("XDG_CONFIG_HOME");
    const QString saved = QCoreApplication::applicationVersion();
    QCoreApplication::setApplicationVersion("4.1.2");
    // The fresh folder holds no launched version, which counts as a first launch. With 4.1
    // running, a recorded 4.1 or 5.0 does not, but 4.0 does.
    EXPECT_TRUE(KRUtil::isVersionUpFirstLaunch());
    KRConfig::setLaunchedVersion(QString("4.1"));
    EXPECT_FALSE(KRUtil::isVersionUpFirstLaunch());
    KRConfig::setLaunchedVersion(QString("4.0"));
    EXPECT_TRUE(KRUtil::isVersionUpFirstLaunch());
    KRConfig::setLaunchedVersion(QString("5.0"));
    EXPECT_FALSE(KRUtil::isVersionUpFirstLaunch());
    QCoreApplication::setApplicationVersion(saved);
}

TEST(KRPath, defaultJobNameCountsOnInTheLastSaveFolder)
{
    FolderEnvironment config("XDG_CONFIG_HOME");
    QTemporaryDir saves;
    // Only Untitled2 and Untitled3 count, so the next name is Untitled4: the upper-case ending and
    // the hidden file are passed over, otherwise 8 or 10 would follow.
    for (const char* name : {"Untitled2.lcpx", "Untitled7.LCPX", ".Untitled9.lcpx", "Untitled3.lcpx"})
        QFile(saves.filePath(name)).open(QIODevice::WriteOnly);
    KRConfig::setSavingLatestFolder(saves.path());
    EXPECT_EQ(KRPath::getDefaultJobName(), "Untitled4");
    KRConfig::setSavingLatestFolder(QTemporaryDir().path());  // gone: nothing to count
    EXPECT_EQ(KRPath::getDefaultJobName(), "Untitled1");
    EXPECT_EQ(KRUtil::localizationCode(), "EN");
    EXPECT_FALSE(KRUtil::isJapanese());
}

TEST(KRUtil, installerConsentRecord)
{
    FolderEnvironment data("XDG_DATA_DIRS");
    EXPECT_EQ(KRUtil::isGAPermissionInfoOfKelvaro(), KRAnalyticsConsent::unknown);
    QDir().mkpath(QFileInfo(KRPath::kelvaroInfoPath()).absolutePath());
    struct Case
    {
        QVariantMap content;
        KRAnalyticsConsent expected;
    };
    // Only a real boolean under the expected key decides; another key or the string "yes" leaves
    // the consent unknown, just as a missing file does.
    const Case cases[] = {
        {{{"Research Analytics", true}}, KRAnalyticsConsent::given},
        {{{"Research Analytics", false}}, KRAnalyticsConsent::refused},
        {{{"Other", true}}, KRAnalyticsConsent::unknown},
        {{{"Research Analytics", "yes"}}, KRAnalyticsConsent::unknown},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(WNPropertyListSerialization::writePropertyList(c.content, KRPath::kelvaroInfoPath(),
                                                                   WNPropertyListSerialization::Format::Xml));
        EXPECT_EQ(KRUtil::isGAPermissionInfoOfKelvaro(), c.expected);
    }
}

TEST(KRUtil, dateCaptionFollowsTheSettings)
{
    FolderEnvironment config("XDG_CONFIG_HOME");
    const QString dateOnly = KRUtil::dateFormat();
    // Expected texts are built from the system locale, not written out, so the test holds under
    // any locale.
    EXPECT_EQ(dateOnly, QLocale::system().dateFormat(QLocale::ShortFormat));
    auto settings = KRConfig::settings();
    settings->setIsShowDateFormatTime(true);
    KRConfig::setSettings(settings);
    EXPECT_EQ(KRUtil::dateFormat(), dateOnly + " " + QLocale::system().timeFormat(QLocale::ShortFormat));

    QTemporaryDir dir;
    const QString jpeg = dir.filePath("photo.jpg");
    writeJpegWithExifDate(jpeg, "Exif.Photo.DateTimeOriginal", "2024:01:01 20:00:00");
    EXPECT_EQ(KRUtil::photoShootingDateFromFile(jpeg),
              QLocale::system().toString(QDateTime(QDate(2024, 1, 1), QTime(20, 0)), KRUtil::dateFormat()));
}
