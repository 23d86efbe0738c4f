#pragma once

#include <QDir>
#include <QFile>
#include <QString>

#include <unistd.h>

#include <cstddef>
#include <cstdint>

// Writes the fuzzer's input to a file of the given name in a folder of this process, for readers
// that take a path; the path.
inline QString writeFuzzInput(const QString& fileName, const uint8_t* data, size_t size)
{
    static const QString folder = QDir::tempPath() + QStringLiteral("/lumicraft-fuzz-%1").arg(qint64(::getpid()));
    QDir().mkpath(folder);
    const QString path = folder + QLatin1Char('/') + fileName;
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    return path;
}
