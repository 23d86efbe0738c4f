#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QImage>
#include <QJsonObject>
#include <QJsonValue>
#include <QObject>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The analytics consent recorded at installation.
enum class KRAnalyticsConsent : int {
    unknown = 0,
    given = 1,
    refused = 2,
};

// Text encodings answered by the encoding guess; the values are those stored and exchanged.
enum class KRStringEncoding : int {
    EUCJP = 3,
    UTF8 = 4,
    ISOLatin1 = 5,
    NonLossyASCII = 7,
    ShiftJIS = 8,  // decoded as CP932
    UTF16 = 10,
    Windows1251 = 11,
    Windows1252 = 12,
    Windows1253 = 13,
    Windows1254 = 14,
    Windows1250 = 15,
    ISO2022JP = 21,
    MacOSRoman = 30,
};

// The application's small shared decisions: screen and system checks, versions, file types, shooting
// dates, launch arguments, zip and unzip, main-thread hops, the encoding guess and JSON helpers.
class KRUtil
{
public:
    // ---- Screen and interface
    static QSizeF mainWindowMinSize();  // 900 × 600
    // False when the primary screen is narrower or lower than the minimum; true without screens.
    static bool checkScreenSize();
    static bool isRetina();
    static bool isUIDirectionRtoL();
    // The application's language code from its string table ("EN", "JA", ...).
    static QString localizationCode();
    static bool isJapanese();  // the language code is "JA"
    // 1 (landscape) when the width exceeds the height, else 0; a square is portrait.
    static int directionWithSize(const QSizeF& size);

    // ---- Operating-system gates. This system runs on Linux only, newer than the gate below.
    static bool isMoreThanCatalina() { return true; }
    // "Linux <VERSION_ID of /etc/os-release>", sent with analytics events.
    static QString osVersion();

    // ---- Application
    static QString appVersion();
    static QString appName();
    // The first three characters of appVersion(); none when it is shorter.
    static std::optional<QString> currentKRV();
    // True when no launched version is recorded or the current version code is newer than it.
    static bool isVersionUpFirstLaunch();
    // The analytics consent given at installation.
    static KRAnalyticsConsent isGAPermissionInfoOfKelvaro();
    static bool argumentsContainsOptionKey(const QString& key);
    static std::optional<QString> argumentsWithIndex(int index);

    // ---- File types and dates
    static bool isSupportExtension(const QString& extension);
    static const QStringList& vivoraSupportExtensionList();
    static bool isVivoraSupportExtension(const QString& extension);
    // True when the file is a PDF document that opens, is neither locked nor encrypted, and allows
    // printing.
    static bool isSupportPDFFile(const QString& path);
    // The EXIF shooting date of a JPEG or TIFF file read in local time, else the modification date.
    static QDateTime extractShootingDateFromFile(const QString& path);
    // That date as text in the pattern of dateFormat(), in the same local time.
    static QString photoShootingDateFromFile(const QString& path);
    // The short date pattern of the locale, with the short time pattern when the settings ask for it.
    static QString dateFormat();

    // ---- Tools and threads
    static bool unzipFileAtPath(const QString& path, const QString& destination);
    // Runs the work at once on the main thread, else queues it there and returns.
    static void executeMainThread(const std::function<void()>& work);
    // Runs the work on the main thread and waits until it has run.
    static void executeMainThreadSync(const std::function<void()>& work);
    // Runs the work later on the main thread, after the event being handled: queued to the
    // application object, so works run in the order they were posted. The work is dropped when
    // guard (not null) is destroyed before its turn; a null guard never drops it.
    static void executeOnNextMainTurn(const QObject* guard, std::function<void()> work);
    // Lets pending events and drawing run for 0.05 s.
    static void waitDrawingUpdateOfCurrentRunLoop();
    // True when the companion tool holds its name on the session bus.
    static bool isLumicraftToolAlreadyStarted();
    // Starts the companion tool with the arguments, without waiting, when its executable exists.
    static void launchLumicraftTool(const QStringList& arguments = {});

    // ---- Text and JSON
    static KRStringEncoding detectEncoding(const QByteArray& data);
    // The codec name under which QStringDecoder decodes the encoding.
    static QByteArray codecNameForEncoding(KRStringEncoding encoding);
    // -1 when the first version is newer, 1 when older, 0 when equal (components beyond the first
    // version's count are not looked at); 0 for an absent first version.
    static int comparisonVersion(const QString& version, const QString& compVersion);
    // Pretty-printed UTF-8 JSON text without "\/" escapes.
    static QString jsonStringWithDictionary(const QJsonObject& dictionary);
    // The JSON value of the data, top-level fragments allowed; none on any parse error.
    static std::optional<QJsonValue> jsonObjectWithData(const QByteArray& data);
    // The image turned a quarter counter-clockwise (width and height exchanged).
    static QImage printRotateImage(const QImage& image);
};
