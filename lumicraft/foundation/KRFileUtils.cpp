/*
 * Writes images and reads or writes JSON, with no state kept between calls. Both image writers
 * share one routine, and each save first resolves its target, then fills a QSaveFile at the
 * resolved path; nothing reaches the target before WNSaveFile::commit. Loading picks a reader by
 * the URL's scheme and parses the bytes the same way wherever they came from. Failures travel in
 * the return value and, for JSON, also in an optional Error.
 */
#include "KRFileUtils.h"

#include "KRUtil.h"
#include "NetfetchCore.h"
#include "WNOutsideFile.h"
#include "WNSaveFile.h"
#include "WNWriteTarget.h"

#include <QFile>
#include <QImageWriter>
#include <QSaveFile>

namespace {

// Does nothing for a caller that passed no Error. Success does not clear an Error either, so
// callers must go by the return value.
void setError(KRFileUtils::Error* error, const QString& domain, int code, const QString& message)
{
    if (error != nullptr)
        *error = KRFileUtils::Error{domain, code, message};
}

// Writes through a temporary file so that a failed write leaves nothing half-written.
bool writeImageFile(const QImage& image, const QString& path, const QByteArray& type, int quality)
{
    // A null image is turned away before the path is even resolved, so a file already there stays.
    const std::optional<QString> target = image.isNull() ? std::nullopt : WNWriteTarget::saveFilePath(path);
    if (!target)
        return false;
    QSaveFile file(*target);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QImageWriter writer(&file, type);
    // A negative quality keeps the format's default. PNG is lossless, so there the number affects
    // only compression, not the pixels.
    if (quality >= 0)
        writer.setQuality(quality);
    if (!writer.write(image)) {
        file.cancelWriting();
        return false;
    }
    return WNSaveFile::commit(file);
}

// A server's JSON file, read synchronously within short limits (callers wait behind the splash or a
// worker): none unless the server answered it with status 200..299.
std::optional<QByteArray> readServerFile(const QUrl& url)
{
    using namespace std::chrono_literals;
    NetfetchTimeouts limits = NetfetchTimeouts::requestDefaults();
    limits.connect = 10s;
    limits.transfer = 30s;
    limits.lowSpeedTime = 10s;
    NetfetchRequest request;
    request.url = url;
    request.maximumBytes = KRFileUtils::maximumJsonFileBytes;
    NetfetchResult result = NetfetchCore(limits).synchronousRequest(request);
    // A 204 passes and its body is left to the parser; a 304 or 404 counts as no data.
    if (result.error || !result.response || result.response->statusCode < 200 || result.response->statusCode >= 300)
        return std::nullopt;
    return std::move(result.responseData);
}

}  // namespace

const QString KRFileUtils::fileNotExistsDomain = QStringLiteral("com.varnel.error.filenotexists");

bool KRFileUtils::writePNGImage(const QImage& image, const QString& path)
{
    return writeImageFile(image, path, "png", -1);
}

bool KRFileUtils::writeImage(const QImage& image, const QString& path, const QByteArray& type)
{
    return writeImageFile(image, path, type, 100);
}

std::optional<QJsonValue> KRFileUtils::loadJsonContentsOfURL(const QUrl& url, Error* error)
{
    const bool remote = url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
    // Any other scheme, such as ftp, gives no data and so ends in the same error as a missing
    // file.
    const std::optional<QByteArray> data = url.isLocalFile() ? WNOutsideFile::readBytes(url.toLocalFile(), maximumJsonFileBytes)
                                           : remote          ? readServerFile(url)
                                                             : std::nullopt;
    if (!data) {
        setError(error, fileNotExistsDomain, -1, QString());
        return std::nullopt;
    }
    const auto value = KRUtil::jsonObjectWithData(*data);
    if (!value)
        setError(error, QStringLiteral("json"), 3840, QStringLiteral("The data is not valid JSON."));
    return value;
}

bool KRFileUtils::saveJsonWithDictionaryData(const QJsonObject& dictionary, const QString& jsonPath, Error* error)
{
    const QByteArray text = KRUtil::jsonStringWithDictionary(dictionary).toUtf8();
    QString failure;
    const std::optional<QString> target = WNWriteTarget::saveFilePath(jsonPath, &failure);
    if (!target) {
        setError(error, QStringLiteral("file"), -1, failure);
        return false;
    }
    QSaveFile file(*target);
    // A failed open only skips the write: commit runs either way, and its answer and failure text
    // decide what the caller gets.
    if (file.open(QIODevice::WriteOnly))
        file.write(text);
    if (!WNSaveFile::commit(file, &failure)) {
        setError(error, QStringLiteral("file"), -1, failure);
        return false;
    }
    return true;
}
