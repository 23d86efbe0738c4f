#include "KRDayUsageData.h"

namespace {

const QString sessionKey = QStringLiteral("Session");
const QString pvKey = QStringLiteral("PV");

}  // namespace

KRDayUsageData KRDayUsageData::initWithDayData(const QVariantMap& dayData)
{
    KRDayUsageData data;
    data.mSessions = dayData.value(sessionKey).toList();
    data.mPV = dayData.value(pvKey).toULongLong();
    return data;
}

void KRDayUsageData::addSession(const QVariantMap& session)
{
    if (!session.isEmpty())
        mSessions.append(session);
}

QVariantMap KRDayUsageData::dictionaryRepresentation() const
{
    return {{sessionKey, mSessions}, {pvKey, qint64(mPV)}};
}
