// An older disc-label document: open it from a file as the import does, and load its sheet.
#include "KRDiscora2File.h"

#include <QDir>
#include <QFile>

#include <unistd.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QString path = QDir::tempPath() + QStringLiteral("/lumicraft-fuzz-%1.discora2").arg(qint64(::getpid()));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    file.write(reinterpret_cast<const char*>(data), qint64(size));
    file.close();
    if (const auto document = KRDiscora2File::initWithFilePath(path))
        document->load();
    return 0;
}
