#pragma once

#include <QList>

#include <memory>

// Where the identifiers of alerts and confirmations the user chose not to see again are kept.
// The default keeps them for the life of the process; the application installs the store of
// its shared configuration.
class KRSuppressedIdStore {
public:
    virtual ~KRSuppressedIdStore() = default;

    // Empty until the first identifier is saved.
    virtual QList<quint64> suppressedAlertIDs() = 0;
    virtual void setSuppressedAlertIDs(const QList<quint64>& ids) = 0;
    virtual QList<quint64> suppressedConfirmIDs() = 0;
    virtual void setSuppressedConfirmIDs(const QList<quint64>& ids) = 0;

    static KRSuppressedIdStore& shared();
    static void install(std::shared_ptr<KRSuppressedIdStore> store);
};
