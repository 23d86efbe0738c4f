#pragma once

#include <QImage>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QUrl>

#include <optional>

// The application's file chores of a fixed shape: image files and JSON files. (The open and save
// panels live with the window bases.)
class KRFileUtils
{
public:
    static const QString fileNotExistsDomain;  // "com.varnel.error.filenotexists"

    // Why a JSON file could not be read or written.
    struct Error
    {
        QString domain;
        int code = 0;
        QString message;
    };

    // Writes the image as a non-interlaced PNG; a failed write leaves no file. Both image writers
    // refuse a path where a folder or another item that is not a file stands (see WNWriteTarget).
    static bool writePNGImage(const QImage& image, const QString& path);
    // Writes the image in the format the type names ("png", "jpeg", "tiff", ...) at full quality.
    static bool writeImage(const QImage& image, const QString& path, const QByteArray& type);

    // Far more than any catalogue or design file holds.
    static constexpr qint64 maximumJsonFileBytes = 64LL * 1024 * 1024;

    // The JSON value of a local file, or of an http(s) URL fetched synchronously (status 200..299,
    // within ten seconds to connect and thirty in all), top-level fragments allowed. None when the
    // file is not a regular file of at most maximumJsonFileBytes (see WNOutsideFile) or cannot be
    // read (error domain fileNotExistsDomain, code -1), or does not parse (the parser's error).
    static std::optional<QJsonValue> loadJsonContentsOfURL(const QUrl& url, Error* error = nullptr);
    // Writes the dictionary as pretty-printed UTF-8 JSON without "\/" escapes. The file is replaced
    // atomically, so a failed write keeps the old file. A folder or another item that is not a file
    // standing at the path is left as it is and the write refused, the error naming the path.
    static bool saveJsonWithDictionaryData(const QJsonObject& dictionary, const QString& jsonPath, Error* error = nullptr);
};
