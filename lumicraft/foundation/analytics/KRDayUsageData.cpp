/*
 * Converts one day's sessions and sheet count to and from their stored map, using the same two
 * keys both ways.
 */
#include "KRDayUsageData.h"

namespace {

const QString sessionKey = QStringLiteral("Session");
const QString dayPvKey = QStringLiteral("PV");

}  // namespace

KRDayUsageData KRDayUsageData::initWithDayData(const QVariantMap& dayData)
{
    KRDayUsageData data;
    data.mSessions = dayData.value(sessionKey).toList();
    data.mPV = dayData.value(dayPvKey).toULongLong();
    return data;
}

void KRDayUsageData::addSession(const QVariantMap& session)
{
    if (!session.isEmpty())
        mSessions.append(session);
}

QVariantMap KRDayUsageData::dictionaryRepresentation() const
{
    // The count is stored as a signed number and read back as unsigned.
    return {{sessionKey, mSessions}, {dayPvKey, qint64(mPV)}};
}
