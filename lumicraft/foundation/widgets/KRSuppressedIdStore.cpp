/*
 * Holds the one store the process uses for suppressed identifiers, in memory until another is
 * installed.
 */
#include "KRSuppressedIdStore.h"

#include <QMutex>
#include <QMutexLocker>

namespace {

class MemorySuppressedIdStore : public KRSuppressedIdStore {
public:
    QList<quint64> suppressedAlertIDs() override { return read(mAlertIDs); }
    void setSuppressedAlertIDs(const QList<quint64>& ids) override { write(mAlertIDs, ids); }
    QList<quint64> suppressedConfirmIDs() override { return read(mConfirmIDs); }
    void setSuppressedConfirmIDs(const QList<quint64>& ids) override { write(mConfirmIDs, ids); }

private:
    QList<quint64> read(const QList<quint64>& ids)
    {
        // The returned copy is made before the lock is released. The lock covers one call only, so
        // reading a list, adding to it and writing it back is not one step.
        QMutexLocker lock(&mMutex);
        return ids;
    }
    void write(QList<quint64>& ids, const QList<quint64>& value)
    {
        QMutexLocker lock(&mMutex);
        ids = value;
    }

    QMutex mMutex;
    QList<quint64> mAlertIDs;
    QList<quint64> mConfirmIDs;
};

std::shared_ptr<KRSuppressedIdStore>& installedStore()
{
    // Created at the first use, so it is ready even for callers during static initialisation.
    static std::shared_ptr<KRSuppressedIdStore> store = std::make_shared<MemorySuppressedIdStore>();
    return store;
}

} // namespace

KRSuppressedIdStore& KRSuppressedIdStore::shared()
{
    // The reference carries no ownership; do not keep it across install(), which may destroy the
    // store.
    return *installedStore();
}

void KRSuppressedIdStore::install(std::shared_ptr<KRSuppressedIdStore> store)
{
    // A null store brings back an empty one in memory, so shared() always has something to return.
    installedStore() = store ? std::move(store) : std::make_shared<MemorySuppressedIdStore>();
}
