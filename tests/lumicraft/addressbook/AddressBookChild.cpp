// Helper program of the address book tests, in three modes:
//   register <folder> <count>  registers addresses "n" (reading "あn") one by one into the store of
//                              the folder, writing each count to standard output once committed;
//   add <folder>               opens the book of the folder, writes "read-only" or "writable" as it
//                              says, then tries to add one address and writes "stored" or "refused"
//                              (run as another user, where access modes count), every log line on
//                              standard error;
//   import <file>              imports an address CSV or archive with every log line on standard
//                              error and the starting of programs forbidden (execve fails), then
//                              writes the number of imported records, or "failed" and the error
//                              code (its message goes to standard error).

#include "KRAddressDataManager.h"
#include "KRImportAddressBook.h"

#include "WNLog.h"

#include <QCoreApplication>
#include <QUrl>

#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>

#include <cerrno>
#include <cstddef>
#include <cstdio>

namespace {

// From here on no program can be started by this process or its threads.
bool forbidStartingPrograms()
{
    struct sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(struct seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, AUDIT_ARCH_X86_64, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(struct seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_execve, 2, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_execveat, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EPERM),
    };
    struct sock_fprog program = {static_cast<unsigned short>(sizeof(filter) / sizeof(filter[0])), filter};
    return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

int registerAddresses(const QString& folder, int count)
{
    KRAddressDataManager book(QUrl::fromLocalFile(folder));
    for (int n = 0; n < count; ++n) {
        KRAddressDataInfo info;
        info.nameSet().givenName().setFamilyName(QString::number(n));
        info.nameSet().setNameKana(QStringLiteral("あ%1").arg(n));
        if (!book.registerAddressDataWithAddressInfo(info))
            return 1;
        std::printf("%d\n", n + 1);
        std::fflush(stdout);
    }
    return 0;
}

int addOneAddress(const QString& folder)
{
    WNLog::sharedObject().setLogLevel(1);
    KRAddressDataManager book(QUrl::fromLocalFile(folder));
    std::printf("%s\n", book.isOnReadOnlyLocation() ? "read-only" : "writable");
    KRAddressDataInfo info;
    info.nameSet().givenName().setFamilyName(QStringLiteral("added"));
    info.nameSet().setNameKana(QStringLiteral("あ"));
    std::printf("%s\n", book.registerAddressDataWithAddressInfo(info) ? "stored" : "refused");
    return 0;
}

int importAddresses(const QString& path)
{
    WNLog::sharedObject().setLogLevel(1);
    if (!forbidStartingPrograms())
        return 3;
    KRImportAddressBook import(path);
    WNError error;
    if (import.load(&error)) {
        std::printf("%lld\n", static_cast<long long>(import.addressList().size()));
    } else {
        std::printf("failed %d\n", error.code);
        std::fprintf(stderr, "%s\n", error.message.toUtf8().constData());
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() == 4 && arguments.at(1) == QLatin1String("register"))
        return registerAddresses(arguments.at(2), arguments.at(3).toInt());
    if (arguments.size() == 3 && arguments.at(1) == QLatin1String("add"))
        return addOneAddress(arguments.at(2));
    if (arguments.size() == 3 && arguments.at(1) == QLatin1String("import"))
        return importAddresses(arguments.at(2));
    return 2;
}
