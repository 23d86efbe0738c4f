/*
 * Stateless helpers that answer questions about the screen, version, launch arguments and file
 * types, and that move work between threads and guess text encodings. The version check at launch
 * runs from the application version through its three-character code to a component-wise
 * comparison with the recorded one. The encoding guess tries candidates in a fixed order through
 * one strict decoding test, which takes its codec names from the same table callers can use. The
 * thread hops run work directly or post it to the application object, so they depend on that
 * object existing and on its event loop running.
 */
#include "KRUtil.h"

#include "KRArchiveTool.h"
#include "KRConfig.h"
#include "KRCustom.h"
#include "KRLocalization.h"
#include "KRPath.h"
#include "KRSettings.h"
#include "KRShootingDate.h"
#include "WNPropertyListSerialization.h"
#include "modules/KRPdfDocument.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMimeDatabase>
#include <QPointer>
#include <QScreen>
#include <QStringDecoder>
#include <QThread>
#include <QTransform>

#include <memory>

namespace {

constexpr double minimumWidth = 900.0;
constexpr double minimumHeight = 600.0;

// True only when the whole data is legal in the encoding, so detectEncoding() can take the first
// candidate that passes. Pure ASCII and UTF-8 are tested on the bytes; the other encodings are
// really decoded.
bool decodesWholly(const QByteArray& data, KRStringEncoding encoding)
{
    if (encoding == KRStringEncoding::NonLossyASCII) {
        for (char byte : data) {
            if (static_cast<unsigned char>(byte) >= 0x80)
                return false;
        }
        return true;
    }
    // Checked without decoding: address lists run to tens of megabytes. A byte-order mark alone
    // decodes to no text.
    if (encoding == KRStringEncoding::UTF8)
        return data.isValidUtf8() && data != QByteArrayView("\xEF\xBB\xBF");
    // Stateless makes a multi-byte character cut off at the end count as an error instead of being
    // kept for a following call.
    QStringDecoder decoder(KRUtil::codecNameForEncoding(encoding).constData(), QStringDecoder::Flag::Stateless);
    if (!decoder.isValid())
        return false;
    const QString text = decoder.decode(data);
    // Data that yields no text is refused as well: the two bytes FF FE alone are a UTF-16
    // byte-order mark and decode without error, yet to an empty string.
    return !decoder.hasError() && !(text.isEmpty() && !data.isEmpty());
}

bool startsWithUtf16ByteOrderMark(const QByteArray& data)
{
    return data.startsWith("\xFF\xFE") || data.startsWith("\xFE\xFF");
}

}  // namespace

QSizeF KRUtil::mainWindowMinSize()
{
    return QSizeF(minimumWidth, minimumHeight);
}

bool KRUtil::checkScreenSize()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return true;
    const QRect frame = screen->geometry();
    // The geometry is in device-independent pixels, so scaling counts: a 1920 × 1080 panel at
    // ratio 2 measures 960 × 540 and fails on its height. Exactly 900 × 600 passes.
    return !(frame.width() < minimumWidth || frame.height() < minimumHeight);
}

bool KRUtil::isRetina()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr && screen->devicePixelRatio() > 1.0;
}

bool KRUtil::isUIDirectionRtoL()
{
    return QGuiApplication::layoutDirection() == Qt::RightToLeft;
}

QString KRUtil::localizationCode()
{
    return KRLocalizedString(QStringLiteral("language_code"));
}

bool KRUtil::isJapanese()
{
    return localizationCode() == QLatin1String("JA");
}

int KRUtil::directionWithSize(const QSizeF& size)
{
    return size.width() > size.height() ? 1 : 0;
}

QString KRUtil::osVersion()
{
    QFile file(QStringLiteral("/etc/os-release"));
    QString version;
    if (file.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : file.readAll().split('\n')) {
            // The eleven characters skipped are the key with its equals sign. VERSION_ID="24.04"
            // gives "Linux 24.04"; without the file or the key, the final trim leaves just
            // "Linux".
            if (line.startsWith("VERSION_ID="))
                version = QString::fromUtf8(line.mid(11)).remove(u'"').trimmed();
        }
    }
    return QStringLiteral("Linux %1").arg(version).trimmed();
}

QString KRUtil::appVersion()
{
    return QCoreApplication::applicationVersion();
}

QString KRUtil::appName()
{
    return QGuiApplication::applicationDisplayName();
}

std::optional<QString> KRUtil::currentKRV()
{
    const QString version = appVersion();
    if (version.size() < 3)
        return std::nullopt;
    return version.left(3);
}

bool KRUtil::isVersionUpFirstLaunch()
{
    const auto launched = KRConfig::launchedVersion();
    if (!launched)
        return true;
    const auto current = currentKRV();
    // -1 means the first version is the newer one: code "1.3" against a recorded "1.2" answers
    // true. A missing code is passed as a null string, which compares as 0, so the answer is then
    // false.
    return comparisonVersion(current.value_or(QString()), *launched) == -1;
}

KRAnalyticsConsent KRUtil::isGAPermissionInfoOfKelvaro()
{
    const QVariant cache = WNPropertyListSerialization::propertyListWithContentsOfFile(KRPath::kelvaroInfoPath());
    // Unknown is kept apart from refused: a file that gives no dictionary, or an entry that is not
    // a number, must not be read as an answer of the user's.
    if (cache.userType() != QMetaType::QVariantMap)
        return KRAnalyticsConsent::unknown;
    const QVariant consent = cache.toMap().value(QStringLiteral("Research Analytics"));
    if (!WNPropertyListSerialization::isNumber(consent))
        return KRAnalyticsConsent::unknown;
    return consent.toBool() ? KRAnalyticsConsent::given : KRAnalyticsConsent::refused;
}

bool KRUtil::argumentsContainsOptionKey(const QString& key)
{
    // Matches a whole argument, case included: "--key" is not found in "--key=value".
    return QCoreApplication::arguments().contains(key);
}

std::optional<QString> KRUtil::argumentsWithIndex(int index)
{
    const QStringList arguments = QCoreApplication::arguments();
    if (index < 0 || index >= arguments.size())
        return std::nullopt;
    return arguments.at(index);
}

bool KRUtil::isSupportExtension(const QString& extension)
{
    if (extension.isEmpty())
        return false;
    // Only the made-up name is matched, so no file is opened or needed. The extension comes
    // without its dot. Whether the type found is supported then depends on the image plugins
    // installed.
    const QMimeType type = QMimeDatabase().mimeTypeForFile(QStringLiteral("file.") + extension, QMimeDatabase::MatchExtension);
    return QImageReader::supportedMimeTypes().contains(type.name().toLatin1());
}

const QStringList& KRUtil::vivoraSupportExtensionList()
{
    static const QStringList list
        = {QStringLiteral("jpeg"), QStringLiteral("jpg"), QStringLiteral("tif"), QStringLiteral("tiff")};
    return list;
}

bool KRUtil::isVivoraSupportExtension(const QString& extension)
{
    return vivoraSupportExtensionList().contains(extension, Qt::CaseInsensitive);
}

bool KRUtil::isSupportPDFFile(const QString& path)
{
    const std::unique_ptr<KRPdfDocument> document = KRPdfDocument::open(path);
    return document && document->allowsPrinting();
}

QDateTime KRUtil::extractShootingDateFromFile(const QString& path)
{
    return KRShootingDate::shootingDateOfFile(path);
}

QString KRUtil::photoShootingDateFromFile(const QString& path)
{
    return QLocale::system().toString(extractShootingDateFromFile(path), dateFormat());
}

QString KRUtil::dateFormat()
{
    const QLocale locale = QLocale::system();
    const auto settings = KRConfig::settings();
    QString format = locale.dateFormat(QLocale::ShortFormat);
    if (settings && settings->isShowDateFormatTime())
        format += u' ' + locale.timeFormat(QLocale::ShortFormat);
    return format;
}

bool KRUtil::unzipFileAtPath(const QString& path, const QString& destination)
{
    return KRArchiveTool().unzip(path, destination);
}

void KRUtil::executeMainThread(const std::function<void()>& work)
{
    QCoreApplication* app = QCoreApplication::instance();
    // Without an application object there is no queue to post to, so the work runs on the calling
    // thread.
    if (app == nullptr || QThread::currentThread() == app->thread()) {
        work();
        return;
    }
    // The queue holds a copy of the work, which runs after this call has returned; anything
    // captured by reference must live until then.
    QMetaObject::invokeMethod(app, work, Qt::QueuedConnection);
}

void KRUtil::executeMainThreadSync(const std::function<void()>& work)
{
    QCoreApplication* app = QCoreApplication::instance();
    // The direct call is essential here: a blocking queued call to an object of the calling thread
    // would deadlock.
    if (app == nullptr || QThread::currentThread() == app->thread()) {
        work();
        return;
    }
    // The caller sleeps until the main thread has run the work, so it must not hold a lock the
    // main thread may be waiting for.
    QMetaObject::invokeMethod(app, work, Qt::BlockingQueuedConnection);
}

void KRUtil::executeOnNextMainTurn(const QObject* guard, std::function<void()> work)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr || !work)
        return;
    // The watched pointer is null both for a guard that was destroyed and for one never given;
    // this flag tells the two apart when the work's turn comes.
    const bool guarded = guard != nullptr;
    QPointer<const QObject> watched(guard);
    QMetaObject::invokeMethod(
        app,
        [guarded, watched, work = std::move(work)] {
            if (guarded && watched.isNull())
                return;
            work();
        },
        Qt::QueuedConnection);
}

void KRUtil::waitDrawingUpdateOfCurrentRunLoop()
{
    constexpr int drawingWaitMilliseconds = 50;
    QElapsedTimer timer;
    timer.start();
    // processEvents() returns early once no events are left, so the loop calls it again until 50
    // ms have passed. Event handlers run inside this call, so callers must expect their state to
    // have changed afterwards.
    while (timer.elapsed() < drawingWaitMilliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, int(drawingWaitMilliseconds - timer.elapsed()));
}

bool KRUtil::isLumicraftToolAlreadyStarted()
{
    QCoreApplication::processEvents();
    const QDBusConnection bus = QDBusConnection::sessionBus();
    // The connection is tested first because a bus that is not connected has no interface to ask.
    return bus.isConnected() && bus.interface() != nullptr
        && bus.interface()->isServiceRegistered(QStringLiteral("com.varnel.LumicraftTool")).value();
}

void KRUtil::launchLumicraftTool(const QStringList& arguments)
{
    const QString tool = KRPath::lumicraftToolExecutableFilePath();
    if (QFileInfo(tool).isFile())
        QProcess::startDetached(tool, arguments);
}

KRStringEncoding KRUtil::detectEncoding(const QByteArray& data)
{
    if (data.isEmpty())
        return KRStringEncoding::UTF8;
    // ISO-2022-JP uses only 7-bit bytes and would pass as UTF-8, so its escape character is looked
    // for before the general order is tried.
    if (data.contains('\x1B') && decodesWholly(data, KRStringEncoding::ISO2022JP))
        return KRStringEncoding::ISO2022JP;
    // Text with a UTF-16 byte-order mark would otherwise be taken for Mac OS Roman, which accepts any byte.
    if (startsWithUtf16ByteOrderMark(data) && data.size() % 2 == 0 && decodesWholly(data, KRStringEncoding::UTF16))
        return KRStringEncoding::UTF16;
    // The first encoding that passes wins, so moving an entry changes the answer for data that
    // several accept. Plain ASCII is answered as UTF-8. The bytes 82 A0 fail as UTF-8 and as
    // ASCII, then pass as Shift JIS when that codec is available.
    static const KRStringEncoding order[] = {
        KRStringEncoding::UTF8,        KRStringEncoding::NonLossyASCII, KRStringEncoding::ShiftJIS,
        KRStringEncoding::EUCJP,       KRStringEncoding::MacOSRoman,    KRStringEncoding::Windows1251,
        KRStringEncoding::Windows1252, KRStringEncoding::Windows1253,   KRStringEncoding::Windows1254,
        KRStringEncoding::Windows1250, KRStringEncoding::ISOLatin1,     KRStringEncoding::UTF16,
    };
    for (KRStringEncoding encoding : order) {
        if (decodesWholly(data, encoding))
            return encoding;
    }
    // Reached when no candidate passed, so this answer does not promise that the data decodes.
    return KRStringEncoding::UTF16;
}

QByteArray KRUtil::codecNameForEncoding(KRStringEncoding encoding)
{
    switch (encoding) {
    case KRStringEncoding::EUCJP: return "EUC-JP";
    case KRStringEncoding::UTF8: return "UTF-8";
    case KRStringEncoding::ISOLatin1: return "ISO-8859-1";
    case KRStringEncoding::NonLossyASCII: return "US-ASCII";
    case KRStringEncoding::ShiftJIS: return "windows-31j";
    case KRStringEncoding::UTF16: return "UTF-16";
    case KRStringEncoding::Windows1251: return "windows-1251";
    case KRStringEncoding::Windows1252: return "windows-1252";
    case KRStringEncoding::Windows1253: return "windows-1253";
    case KRStringEncoding::Windows1254: return "windows-1254";
    case KRStringEncoding::Windows1250: return "windows-1250";
    case KRStringEncoding::ISO2022JP: return "ISO-2022-JP";
    case KRStringEncoding::MacOSRoman: return "macintosh";
    }
    // Reached only by a number cast to the enumeration that matches none of its values.
    return "UTF-8";
}

int KRUtil::comparisonVersion(const QString& version, const QString& compVersion)
{
    if (version.isNull())
        return 0;
    const QStringList first = version.split(u'.');
    const QStringList second = compVersion.split(u'.');
    // Components compare as numbers, not text: "1.10" against "1.9" gives -1, since 10 exceeds 9.
    // One missing from the second version counts as 0, so "1.2.1" against "1.2" also gives -1.
    for (qsizetype i = 0; i < first.size(); ++i) {
        const int a = KRCustom::leadingIntegerValue(first.at(i));
        const int b = i < second.size() ? KRCustom::leadingIntegerValue(second.at(i)) : 0;
        if (a != b)
            return a > b ? -1 : 1;
    }
    return 0;
}

QString KRUtil::jsonStringWithDictionary(const QJsonObject& dictionary)
{
    return QString::fromUtf8(QJsonDocument(dictionary).toJson(QJsonDocument::Indented))
        .replace(QStringLiteral("\\/"), QStringLiteral("/"));
}

std::optional<QJsonValue> KRUtil::jsonObjectWithData(const QByteArray& data)
{
    QJsonParseError error{};
    // The brackets turn a bare value into a document the parser takes: 42 is parsed as [42] and
    // handed back as 42. The size test then refuses empty data, which becomes [], and "1,2", which
    // becomes two elements.
    const QJsonDocument document = QJsonDocument::fromJson('[' + data + ']', &error);
    if (error.error != QJsonParseError::NoError || !document.isArray() || document.array().size() != 1)
        return std::nullopt;
    return document.array().at(0);
}

QImage KRUtil::printRotateImage(const QImage& image)
{
    // Image coordinates have y pointing down, so positive angles turn clockwise and the negative
    // one turns the other way.
    return image.transformed(QTransform().rotate(-90.0));
}
