#pragma once

#include "FolderInspectorCatalogue.h"
#include "KRAlertController.h"
#include "KRAlertControllerErrorAlerts.h"
#include "KRInspectorOperationsStandIn.h"
#include "KRObjectContextStandIn.h"
#include "RecordingInspectorDelegate.h"
#include "ScriptedAlertPresenter.h"
#include "TestUserFolders.h"
#include "WaitFor.h"
#include "analytics/KREditTracker.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

// Fresh user folders (configuration, runtime and data), the recording edit session, alerts
// answered without a screen, a catalogue read from folders the test fills, and a new edit session
// tracker for each test.
class EditScreenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mSavedDataHome = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", mDataHome.path().toUtf8());
        KRObjectContext::install(std::make_shared<KRObjectContextStandIn>());
        KRInspectorOperations::install(operations);
        KRInspectorCatalogue::install(std::make_shared<FolderInspectorCatalogue>(stampFolder(), backgroundFolder()));
        KRAlertPresenter::install(alerts);
        KRErrorAlerts::install(std::make_shared<KRAlertControllerErrorAlerts>());
        KREditTracker::tracker().resetAndStartTracking();
    }
    void TearDown() override
    {
        KRErrorAlerts::install(nullptr);
        KRAlertPresenter::install(nullptr);
        KRInspectorCatalogue::install(nullptr);
        KRInspectorOperations::install(nullptr);
        KRObjectContext::install(nullptr);
        qputenv("XDG_DATA_HOME", mSavedDataHome);
    }

    QString stampFolder() const { return mCatalogue.filePath(QStringLiteral("stamps")); }
    QString backgroundFolder() const { return mCatalogue.filePath(QStringLiteral("backgrounds")); }

    // Writes a small PNG of the colour at the path, making its folder.
    static QString writeImage(const QString& path, const QColor& color = Qt::red)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(color);
        EXPECT_TRUE(image.save(path, "PNG")) << path.toStdString();
        return path;
    }
    // A category folder of the fixture catalogue with that many readable images.
    static void addCategory(const QString& root, const QString& name, int images)
    {
        for (int i = 0; i < images; ++i)
            writeImage(QStringLiteral("%1/%2/item%3.png").arg(root, name).arg(i));
    }
    // Runs the posted work of the main queue (deferred tab selection, then the list filling).
    static void runMainQueue()
    {
        for (int turn = 0; turn < 3; ++turn) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    // Waits for the alerts shown on the main queue (some after a short delay); answers their count
    // once no further alert came for a while.
    int settledAlertCount() const
    {
        waitFor([this] { return !alerts->shown.isEmpty(); }, 3000);
        const qsizetype count = alerts->shown.size();
        waitFor([this, count] { return alerts->shown.size() > count; }, 1000);
        return int(alerts->shown.size());
    }

    TestUserFolders folders;
    std::shared_ptr<KRInspectorOperationsStandIn> operations = std::make_shared<KRInspectorOperationsStandIn>();
    std::shared_ptr<ScriptedAlertPresenter> alerts = std::make_shared<ScriptedAlertPresenter>();
    RecordingInspectorDelegate delegate;

private:
    QTemporaryDir mDataHome;
    QTemporaryDir mCatalogue;
    QByteArray mSavedDataHome;
};
