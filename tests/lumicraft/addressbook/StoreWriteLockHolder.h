#pragma once

#include <QProcess>
#include <QString>

// Another program holding the write lock of an address store file: python3's sqlite3 begins an
// immediate transaction on it and keeps it until release().
class StoreWriteLockHolder
{
public:
    explicit StoreWriteLockHolder(const QString& storeFile)
    {
        mProcess.start(QStringLiteral("python3"), {QStringLiteral("-c"),
                                                   QStringLiteral("import sqlite3, sys\n"
                                                                  "c = sqlite3.connect(sys.argv[1], isolation_level=None)\n"
                                                                  "c.execute('BEGIN IMMEDIATE')\n"
                                                                  "print('locked', flush=True)\n"
                                                                  "sys.stdin.read()\n"),
                                                   storeFile});
    }
    // Waits until the lock is taken; false when the program could not take it.
    bool holds() { return mProcess.waitForReadyRead(20000) && mProcess.readLine().trimmed() == "locked"; }
    // Lets go of the lock; true once the program has ended.
    bool release()
    {
        mProcess.closeWriteChannel();
        return mProcess.waitForFinished(20000);
    }

private:
    QProcess mProcess;
};
