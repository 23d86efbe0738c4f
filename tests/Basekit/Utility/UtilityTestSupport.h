/*
 * Gives tests helpers that write and read whole files and run Python, and lets GoogleTest print Qt
 * values in readable form. GoogleTest finds PrintTo by the argument's namespace, so those
 * overloads stand outside UtilityTestSupport, next to the global Qt types.
 */
#pragma once

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QDebug>
#include <QVariant>

#include <optional>
#include <ostream>

// Small helpers shared by the utility tests.
namespace UtilityTestSupport {

inline void writeFile(const QString& path, const QByteArray& bytes,
                      QFileDevice::Permissions permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
    file.close();
    // Set explicitly, because the mode of a newly created file depends on the process's umask.
    QFile::setPermissions(path, permissions);
}

// Gives empty bytes both for an empty file and for one that cannot be opened.
inline QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs python3 with a script and arguments; answers its standard output, or "FAILED: <stderr>".
inline QString runPython(const QString& script, const QStringList& arguments = {})
{
    QProcess process;
    // With -c the script sees the given arguments from sys.argv[1] on.
    process.start(QStringLiteral("python3"), QStringList{QStringLiteral("-c"), script} + arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QStringLiteral("FAILED: ") + QString::fromUtf8(process.readAllStandardError());
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

}  // namespace UtilityTestSupport

// Readable failure messages for Qt values.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QVariant& value, std::ostream* out)
{
    QString text;
    // The temporary QDebug is destroyed at the end of this statement, which flushes its output
    // into the text before it is used.
    QDebug(&text) << value;
    *out << text.toStdString();
}
