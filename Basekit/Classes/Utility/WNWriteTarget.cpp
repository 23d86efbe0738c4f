#include "WNWriteTarget.h"

#include "WNOutsideFile.h"

#include <QDir>

namespace WNWriteTarget {

std::optional<QString> refusal(const QString& path)
{
    if (WNOutsideFile::typeRefusal(path) != WNOutsideFile::Refusal::notRegular)
        return std::nullopt;
    return refusalMessage(path);
}

QString refusalMessage(const QString& path)
{
    return QStringLiteral("\"%1\" is a folder or another item that is not a file, so nothing was written there; "
                          "it was left as it is.")
        .arg(QDir::toNativeSeparators(path));
}

}  // namespace WNWriteTarget
