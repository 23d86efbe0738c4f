#pragma once

#include "KRAddressDataInfo.h"

#include <QList>

// Address records for the address book benchmarks: a name with its reading, postcode, two address
// lines and a print log; wide records also fill the company columns and the five joint names.
inline QList<KRAddressDataInfo> generatedAddresses(int count, bool wide)
{
    QList<KRAddressDataInfo> list;
    list.reserve(count);
    for (int i = 0; i < count; ++i) {
        KRAddressDataInfo info;
        info.nameSet().givenName()
            = KRNameItemSet(0, QStringLiteral("髙橋%1").arg(i % 97), QStringLiteral("太郎"), QStringLiteral("様"));
        info.nameSet().setNameKana(QStringLiteral("たかはし%1").arg(i));
        info.setPostCode(QString::number(1000000 + i));
        info.setAddress1(QStringLiteral("東京都千代田区千代田%1-%2").arg(i % 9 + 1).arg(i % 30 + 1));
        info.setAddress2(QStringLiteral("ヴァルテビル%1階").arg(i % 20));
        info.setPrintLog(KRPrintLog(i % 3));
        if (wide) {
            info.setCompany(QStringLiteral("㈱ヴァルテ, 本社 %1").arg(i % 50));
            info.setDepartment(QStringLiteral("営業第%1部").arg(i % 9));
            info.setTitle(QStringLiteral("課長"));
            for (int n = 1; n <= 5; ++n)
                info.nameSet().setJointName(
                    n, KRNameItemSet(n, QStringLiteral("高橋"), QStringLiteral("花子%1").arg(n), QStringLiteral("様")));
        }
        list.append(info);
    }
    return list;
}
