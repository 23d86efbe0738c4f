#include "WNVERINFOAccess.h"

#include "WNPosixRegex.h"

#include <QDir>
#include <QFile>
#include <QStringList>

std::shared_ptr<WNVERINFOAccess> WNVERINFOAccess::initWithPath(const QString& folder)
{
    if (folder.isEmpty())
        return nullptr;
    QFile file(QDir(folder).filePath(QStringLiteral("VERINFO.QVT")));
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    const QByteArray bytes = file.readAll();
    if (bytes.isEmpty())
        return nullptr;
    for (char byte : bytes)
        if (static_cast<unsigned char>(byte) > 0x7f)
            return nullptr;
    auto reader = std::shared_ptr<WNVERINFOAccess>(new WNVERINFOAccess());
    reader->mInfoContents = QString::fromLatin1(bytes);
    return reader;
}

std::optional<QString> WNVERINFOAccess::driverVersion() const
{
    static const QString expression = QStringLiteral("^DriverVer=.*,([[:digit:]\\.]*)");
    const WNPosixRegex versionLine(expression);
    for (const QString& line : mInfoContents.split(QLatin1Char('\n'))) {
        if (!versionLine.search(line))
            continue;
        const std::optional<QString> version = versionLine.capture(line, 1);
        if (!version || version->isEmpty())
            return std::nullopt;
        return version;
    }
    return std::nullopt;
}
