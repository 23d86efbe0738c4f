/*
 * Loads a folder's version file as plain ASCII text and picks the driver version out of its
 * "DriverVer=" line. Loading gives null for an empty folder name and for a file that is
 * unreadable, empty or not ASCII.
 */
#include "WNVERINFOAccess.h"

#include "WNOutsideFile.h"

#include <QDir>

namespace {

// Far more than any version file holds.
constexpr qint64 maximumFileBytes = 1024 * 1024;

bool isVersionCharacter(QChar character)
{
    return (character >= QLatin1Char('0') && character <= QLatin1Char('9')) || character == QLatin1Char('.')
        || character == QLatin1Char('\\');
}

}  // namespace

std::shared_ptr<WNVERINFOAccess> WNVERINFOAccess::initWithPath(const QString& folder)
{
    if (folder.isEmpty())
        return nullptr;
    const std::optional<QByteArray> bytes
        = WNOutsideFile::readBytes(QDir(folder).filePath(QStringLiteral("VERINFO.QVT")), maximumFileBytes);
    if (!bytes || bytes->isEmpty())
        return nullptr;
    for (char byte : *bytes)
        if (static_cast<unsigned char>(byte) > 0x7f)
            return nullptr;
    auto reader = std::shared_ptr<WNVERINFOAccess>(new WNVERINFOAccess());
    reader->mInfoContents = QString::fromLatin1(*bytes);
    return reader;
}

std::optional<QString> WNVERINFOAccess::driverVersion() const
{
    static const QString key = QStringLiteral("DriverVer=");
    // Every character of the line counts, a NUL among them.
    for (const QStringView line : QStringView(mInfoContents).split(QLatin1Char('\n'))) {
        if (!line.startsWith(key))
            continue;
        // The version follows the last comma: "DriverVer=x,1.2.3" gives "1.2.3", and a carriage
        // return at the line's end stops the scan.
        const qsizetype comma = line.lastIndexOf(QLatin1Char(','));
        // Also covers a line without a comma (-1), after which the search goes on.
        if (comma < key.size())
            continue;
        qsizetype end = comma + 1;
        while (end < line.size() && isVersionCharacter(line[end]))
            ++end;
        // A comma with no version character behind it ends the search instead.
        if (end == comma + 1)
            return std::nullopt;
        return line.mid(comma + 1, end - comma - 1).toString();
    }
    return std::nullopt;
}
