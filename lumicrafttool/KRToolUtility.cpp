#include "KRToolUtility.h"

#include "KRClipHandOff.h"
#include "KRPath.h"
#include "WNSaveFile.h"

#include <QDBusConnectionInterface>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>

QString KRToolUtility::clipLabelWithType(KRClipType clipType)
{
    switch (clipType) {
    case KRClipType::area:
        return QStringLiteral("Block");
    case KRClipType::window:
        return QStringLiteral("Window");
    case KRClipType::wholeScreen:
        return QStringLiteral("Full");
    default:
        return QString();
    }
}

bool KRToolUtility::isLumicraftAlreadyStarted(const QDBusConnection& bus)
{
    return bus.isConnected() && bus.interface()
        && bus.interface()->isServiceRegistered(QLatin1String(KRClipHandOff::kApplicationService)).value();
}

bool KRToolUtility::launchLumicraft(const QString& executable, const QStringList& arguments)
{
    const QFileInfo file(executable);
    return file.isFile() && file.isExecutable() && QProcess::startDetached(executable, arguments);
}

QStringList KRToolUtility::clipLaunchArguments(const QString& imagePath, const QString& clipLabel)
{
    return {QLatin1String(KRClipHandOff::kToolFlag), QLatin1String(KRClipHandOff::kClipPrintFlag), imagePath, clipLabel};
}

bool KRToolUtility::isLaunchedClipView(const QStringList& arguments)
{
    return arguments.contains(QLatin1String(KRClipHandOff::kClipViewFlag));
}

QStringList KRToolUtility::filesInArguments(const QStringList& arguments, const QString& workingDirectory)
{
    QStringList files;
    const QDir base(workingDirectory);
    for (qsizetype index = 1; index < arguments.size(); ++index) {
        const QString& argument = arguments.at(index);
        if (!argument.isEmpty() && !argument.startsWith(QLatin1Char('-')))
            files << QDir::cleanPath(base.absoluteFilePath(argument));
    }
    return files;
}

QString KRToolUtility::clipFolder()
{
    return KRPath::temporaryPath();
}

std::optional<QString> KRToolUtility::writeToFileWithImageData(const QByteArray& pngData, const QString& folder)
{
    if (folder.isEmpty())
        return std::nullopt;
    const QString path
        = QDir(folder).filePath(KRPath::getSaveFileNameInDirectory(folder, QStringLiteral("ClipImage"), QStringLiteral("png")));
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(pngData);
    if (!WNSaveFile::commit(file))
        return std::nullopt;
    return path;
}
