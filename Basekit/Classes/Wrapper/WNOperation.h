#pragma once

#include "NetfetchRequest.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>

// A base for operations run by a queue; it does no work itself. Its status (0 ready, 1 executing,
// 2 finished) is observable: a change announces willChangeValueForKey() for the key of the old
// and of the new status ("isReady", "isExecuting", "isFinished", or "status" for other values),
// stores the status, then announces didChangeValueForKey() for both, in the same order.
class WNOperation : public QObject
{
    Q_OBJECT

public:
    enum Status : qint64 { Ready = 0, Executing = 1, Finished = 2 };

    explicit WNOperation(QObject* parent = nullptr);

    // Marks the operation executing.
    virtual void start();
    bool isReady() const { return mStatus == Ready; }
    bool isExecuting() const { return mStatus == Executing; }
    bool isFinished() const { return mStatus == Finished; }
    bool isCancelled() const { return false; }
    bool isConcurrent() const { return true; }
    bool isError() const { return !mError.isEmpty(); }

    qint64 status() const { return mStatus; }
    void setStatus(qint64 status);
    // For subclasses that report their end; the base ignores the blocks.
    virtual void setCompletionBlockWithSuccess(std::function<void()> success, std::function<void()> failure);

    NetfetchRequest request() const { return mRequest; }
    void setRequest(const NetfetchRequest& request) { mRequest = request; }
    QByteArray responseData() const { return mResponseData; }
    void setResponseData(const QByteArray& data) { mResponseData = data; }
    QString error() const { return mError; }
    void setError(const QString& error) { mError = error; }

    // The observable key of a status value.
    static QString keyForStatus(qint64 status);

signals:
    void willChangeValueForKey(const QString& key);
    void didChangeValueForKey(const QString& key);

private:
    NetfetchRequest mRequest;
    QByteArray mResponseData;
    QString mError;
    qint64 mStatus = Ready;
};
