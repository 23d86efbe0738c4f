#include "KRUndecodableNameLink.h"

#include "KRPath.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include <unistd.h>

#include <cerrno>
#include <climits>

namespace KRUndecodableNameLink {

bool isDecodable(const QByteArray& name)
{
    return QFile::encodeName(QFile::decodeName(name)) == name;
}

QString readablePath(const QByteArray& localPath, const QByteArray& name)
{
    if (isDecodable(localPath))
        return QFile::decodeName(localPath);
    const QString root = KRPath::privateTemporaryRoot();
    if (root.isEmpty())
        return QString();
    const QString digest = QString::fromLatin1(QCryptographicHash::hash(localPath, QCryptographicHash::Sha1).toHex().left(16));
    const QString folder = root + QStringLiteral("/FileNames/") + digest;
    if (!QDir().mkpath(folder))
        return QString();
    // The shown name keeps what decodes; a separator or a leading dot never comes from the bytes.
    QString shown = QString::fromUtf8(name);
    shown.replace(u'/', u'_');
    if (shown.startsWith(u'.'))
        shown.prepend(u'_');
    const QString link = folder + u'/' + shown;
    const QByteArray linkBytes = QFile::encodeName(link);
    if (::symlink(localPath.constData(), linkBytes.constData()) == 0)
        return link;
    if (errno != EEXIST)
        return QString();
    QByteArray target(4096, '\0');
    const ssize_t length = ::readlink(linkBytes.constData(), target.data(), size_t(target.size()));
    return length > 0 && target.left(length) == localPath ? link : QString();
}

QStringList readableArguments(int argc, char** argv)
{
    QStringList arguments;
    for (int index = 0; index < argc; ++index) {
        QByteArray argument(argv[index]);
        if (index == 0 || isDecodable(argument)) {
            arguments.append(QFile::decodeName(argument));
            continue;
        }
        char folder[PATH_MAX];
        if (!argument.startsWith('/') && ::getcwd(folder, sizeof folder) != nullptr)
            argument.prepend(QByteArray(folder) + '/');
        const QString readable = readablePath(argument, argument.mid(argument.lastIndexOf('/') + 1));
        arguments.append(readable.isEmpty() ? QFile::decodeName(argument) : readable);
    }
    return arguments;
}

QString readableLocalFile(const QUrl& url)
{
    if (!url.isLocalFile())
        return QString();
    const QByteArray path = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
    return readablePath(path, path.mid(path.lastIndexOf('/') + 1));
}

}  // namespace KRUndecodableNameLink
