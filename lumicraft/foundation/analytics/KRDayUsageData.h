#pragma once

#include <QVariantList>
#include <QVariantMap>

// One day's stored usage: its sessions ({"Start", "End"} as "HH:mm:ss", oldest first) and the
// sheets printed that day.
class KRDayUsageData
{
public:
    KRDayUsageData() = default;
    // From the stored form {"Session", "PV"}; missing members read as none and 0.
    static KRDayUsageData initWithDayData(const QVariantMap& dayData);

    const QVariantList& sessions() const { return mSessions; }
    quint64 pv() const { return mPV; }
    void setPV(quint64 pv) { mPV = pv; }

    // Appends one session; an empty one is ignored.
    void addSession(const QVariantMap& session);
    QVariantMap dictionaryRepresentation() const;

private:
    QVariantList mSessions;
    quint64 mPV = 0;
};
