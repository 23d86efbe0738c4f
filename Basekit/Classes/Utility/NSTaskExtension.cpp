#include "NSTaskExtension.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringDecoder>

namespace {

std::optional<QString> decodeUtf8(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

QProcessEnvironment childEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    return environment;
}

int run(const QString& launchPath, const std::optional<QString>& workingDirectory, const std::optional<QStringList>& arguments,
        std::optional<QString>* standardOutput, std::optional<QString>* standardError, bool waitUntilExit, int* exitStatus)
{
    if (exitStatus)
        *exitStatus = -1;
    const QStringList argumentList = arguments.value_or(QStringList());
    if (!waitUntilExit && !standardOutput && !standardError) {
        QProcess process;
        process.setProgram(launchPath);
        process.setArguments(argumentList);
        process.setProcessEnvironment(childEnvironment());
        process.setStandardOutputFile(QProcess::nullDevice());
        process.setStandardErrorFile(QProcess::nullDevice());
        if (workingDirectory)
            process.setWorkingDirectory(*workingDirectory);
        return process.startDetached() ? NSTaskExtension::kTaskExited : NSTaskExtension::kTaskNotStarted;
    }

    QProcess process;
    process.setProcessEnvironment(childEnvironment());
    process.setStandardInputFile(QProcess::nullDevice());
    if (!standardOutput)
        process.setStandardOutputFile(QProcess::nullDevice());
    if (!standardError)
        process.setStandardErrorFile(QProcess::nullDevice());
    if (workingDirectory)
        process.setWorkingDirectory(*workingDirectory);
    process.start(launchPath, argumentList, QIODevice::ReadOnly);
    if (!process.waitForStarted(-1))
        return NSTaskExtension::kTaskNotStarted;
    // Reading to the end of the outputs means waiting until the tool closes them, so a run whose
    // output was asked for is waited for in any case; QProcess drains both pipes meanwhile.
    process.waitForFinished(-1);
    if (standardOutput)
        *standardOutput = decodeUtf8(process.readAllStandardOutput());
    if (standardError)
        *standardError = decodeUtf8(process.readAllStandardError());
    if (!waitUntilExit)
        return NSTaskExtension::kTaskExited;
    if (process.exitStatus() == QProcess::CrashExit)
        return NSTaskExtension::kTaskSignalled;
    if (exitStatus)
        *exitStatus = process.exitCode();
    return NSTaskExtension::kTaskExited;
}

}  // namespace

int NSTaskExtension::taskWithLaunchPath(const QString& launchPath, const std::optional<QStringList>& arguments,
                                        std::optional<QString>* standardOutput, std::optional<QString>* standardError,
                                        bool waitUntilExit, int* exitStatus)
{
    return run(launchPath, std::nullopt, arguments, standardOutput, standardError, waitUntilExit, exitStatus);
}

int NSTaskExtension::taskWithLaunchPath(const QString& launchPath, const QString& currentDirectoryPath,
                                        const std::optional<QStringList>& arguments, std::optional<QString>* standardOutput,
                                        std::optional<QString>* standardError, bool waitUntilExit, int* exitStatus)
{
    return run(launchPath, currentDirectoryPath, arguments, standardOutput, standardError, waitUntilExit, exitStatus);
}
