#include "WNSaveFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <unistd.h>

namespace WNSaveFile {

namespace {

// Why the file could not be opened: its folder taking nothing (a read-only file system, no permission),
// named with the folder, else what Qt found (an existing file that may not be written, say).
QString openFailure(const QSaveFile& file)
{
    const QString folder = QFileInfo(file.fileName()).absolutePath();
    if (::access(QFile::encodeName(folder).constData(), W_OK) != 0)
        return QStringLiteral("the folder \"%1\" cannot be written: %2")
            .arg(QDir::toNativeSeparators(folder), qt_error_string(errno));
    return file.error() != QFileDevice::NoError ? file.errorString() : QStringLiteral("the file could not be opened");
}

}  // namespace

bool commit(QSaveFile& file, QString* failure)
{
    if (file.isOpen() && file.error() == QFileDevice::NoError && file.flush() && file.commit())
        return true;
    if (failure != nullptr)
        *failure = file.isOpen() ? file.errorString() : openFailure(file);
    file.cancelWriting();
    return false;
}

}  // namespace WNSaveFile
