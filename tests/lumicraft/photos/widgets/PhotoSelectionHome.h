/*
 * Gives photo selection tests a disposable environment: SetUp points HOME at a temporary directory
 * and installs scripted alerts, and TearDown undoes both, so a fixture that overrides either must
 * call it.
 */
#pragma once

#include "KRAlertPresenter.h"
#include "ScriptedAlertPresenter.h"
#include "TestUserFolders.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// A home folder of its own (Desktop, Downloads, Documents, Pictures), a folder standing for the
// desktop's mount folder, fresh settings and scripted alerts.
class PhotoSelectionHome : public testing::Test
{
protected:
    void SetUp() override
    {
        qputenv("HOME", home.path().toUtf8());
        for (const char* folder : {"Desktop", "Downloads", "Documents", "Pictures"})
            ASSERT_TRUE(QDir(home.path()).mkpath(QString::fromLatin1(folder)));
        KRAlertPresenter::install(alerts);
    }
    void TearDown() override
    {
        KRAlertPresenter::install(nullptr);
        qputenv("HOME", savedHome);
    }

    QString homePath(const QString& relative) const { return QDir::cleanPath(home.filePath(relative)); }
    // Cleaning drops the trailing slash, so volumePath("") is the mount folder itself, in the form
    // other paths are compared with.
    QString volumePath(const QString& relative) const { return QDir::cleanPath(volumes.filePath(relative)); }
    static void writePhoto(const QString& path, const QSize& size = QSize(64, 48))
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        ASSERT_TRUE(image.save(path, "JPG")) << path.toStdString();
    }

    TestUserFolders userFolders;
    // Read at construction, before SetUp replaces HOME; TearDown puts it back.
    QByteArray savedHome = qgetenv("HOME");
    QTemporaryDir home;
    QTemporaryDir volumes;
    std::shared_ptr<ScriptedAlertPresenter> alerts = std::make_shared<ScriptedAlertPresenter>();
};
