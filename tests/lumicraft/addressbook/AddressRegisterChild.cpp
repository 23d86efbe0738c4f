// Registers addresses "n" (reading "あn") one by one into the store of the folder given as the
// first argument, writing each count to standard output once its commit has returned.

#include "KRAddressDataManager.h"

#include <QCoreApplication>
#include <QUrl>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 3)
        return 2;
    KRAddressDataManager book(QUrl::fromLocalFile(QString::fromLocal8Bit(argv[1])));
    const int count = QString::fromLocal8Bit(argv[2]).toInt();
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
