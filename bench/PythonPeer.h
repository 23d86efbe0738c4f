#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <cstdlib>

// A peer written in Python (standard library only), kept running between rounds so that its
// start-up is not timed: the script defines run(), which does the work once; each round() runs it
// and answers the time it took, in seconds, measured inside Python.
//
//     PythonPeer peer(QStringLiteral("import csv\ndef run():\n    ..."), {path});
//     pairedRounds(5, ours, [&] { return peer.round(); });
class PythonPeer
{
public:
    // The script sees its arguments in sys.argv[1:].
    PythonPeer(const QString& script, const QStringList& arguments)
    {
        const QString loop = script + QStringLiteral(R"py(
import sys as _sys, time as _time
for _line in _sys.stdin:
    _start = _time.perf_counter()
    run()
    print(_time.perf_counter() - _start, flush=True)
)py");
        mProcess.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        mProcess.start(QStringLiteral("python3"), QStringList{QStringLiteral("-c"), loop} + arguments);
        if (!mProcess.waitForStarted())
            fail("python3 did not start");
    }

    ~PythonPeer()
    {
        mProcess.closeWriteChannel();
        mProcess.waitForFinished();
    }

    double round()
    {
        mProcess.write("\n");
        while (!mProcess.canReadLine()) {
            if (!mProcess.waitForReadyRead(600000))
                fail("the Python peer gave no time");
        }
        bool ok = false;
        const double seconds = QString::fromUtf8(mProcess.readLine()).trimmed().toDouble(&ok);
        if (!ok)
            fail("the Python peer answered no number");
        return seconds;
    }

private:
    [[noreturn]] static void fail(const char* what)
    {
        std::fprintf(stderr, "%s\n", what);
        std::exit(1);
    }

    QProcess mProcess;
};
