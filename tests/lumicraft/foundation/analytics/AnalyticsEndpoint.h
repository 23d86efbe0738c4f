#pragma once

#include "KRConfig.h"
#include "TestHttpServer.h"
#include "TestUserFolders.h"
#include "analytics/KRAnalytics4Manager.h"
#include "network/KRNetworkEnvironment.h"
#include "network/KRServerSettings.h"

#include <QDeadlineTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSemaphore>
#include <QThread>

#include <gtest/gtest.h>

// A test with fresh user folders, analytics consent given, a network that is there, and a loopback
// server standing in for the analytics endpoint (answering 204 unless told otherwise).
class AnalyticsEndpointTest : public ::testing::Test
{
protected:
    static constexpr const char* secret = "Secret-0123456789abcde";
    static constexpr const char* streamId = "ABCDE12345";

    void SetUp() override
    {
        KRServerSettings::setAnalyticsEndpointBase(server.baseUrl());
        KRServerSettings::setAnalyticsApiSecret(QString::fromLatin1(secret));
        KRServerSettings::setAnalyticsStreamId(QString::fromLatin1(streamId));
        KRNetworkEnvironment::setAvailabilityCheck([] { return true; });
        server.setReply("/mp/collect", TestHttpServer::Reply::withStatus(204));
        KRConfig::usageSituationSurveyEnabled(true);
    }

    void TearDown() override
    {
        drain();
        KRServerSettings::setAnalyticsEndpointBase({});
        KRServerSettings::setAnalyticsApiSecret({});
        KRServerSettings::setAnalyticsStreamId({});
        KRNetworkEnvironment::setAvailabilityCheck({});
    }

    // Waits for a running pass, then runs one more and waits for it.
    static void drain()
    {
        KRAnalytics4Manager& manager = KRAnalytics4Manager::sharedManager();
        const QDeadlineTimer patience(120000);
        while (manager.isSending() && !patience.hasExpired())
            QThread::msleep(5);
        QSemaphore finished;
        manager.sendUnsentData([&finished] { finished.release(); });
        finished.acquire();
    }

    static QStringList queue()
    {
        return KRConfig::lumicraftGroupUserDefaults()->objectForKey(KRConfig::analyticsQueueKey).toStringList();
    }

    static void setQueue(const QStringList& records)
    {
        KRConfig::lumicraftGroupUserDefaults()->setObject(records, KRConfig::analyticsQueueKey);
    }

    // The events posted so far: each body's first event.
    QList<QJsonObject> postedEvents() const
    {
        QList<QJsonObject> events;
        for (const auto& request : server.requests())
            events << QJsonDocument::fromJson(request.body).object().value("events").toArray().first().toObject();
        return events;
    }

    TestUserFolders folders;
    TestHttpServer server;
};
