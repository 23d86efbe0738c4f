/*
 * Gives each catalogue test a process environment of its own and the helpers to fill it. SetUp
 * saves the variables, points them, the resource path and the default locale at known values below
 * a temporary folder, and TearDown puts the variables back. A test then writes its files with the
 * write helpers, calls load if it needs the shared catalogue, and compares lists of ids. A derived
 * fixture that overrides SetUp must call this one first, since home and every path built from it
 * are empty until then.
 */
#pragma once

#include "KRContentsManager.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

// Each test runs in a home of its own: user data, settings, the machine-wide data folder, the
// private temporary root and the application resources all lie below one temporary folder.
class CatalogueHome : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Saved before anything is overwritten, as TearDown has no other source for the old
        // values.
        for (const char* name : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_DATA_DIRS", "XDG_RUNTIME_DIR"})
            mSaved.append({name, qgetenv(name)});
        // The temporary folder may be reached through a symbolic link; the resolved form lets
        // tests compare paths as text.
        home = QFileInfo(mFolder.path()).canonicalFilePath();
        QDir(home).mkpath("run");
        // A runtime directory has to be accessible to its owner only.
        QFile::setPermissions(home + "/run", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("HOME", home.toUtf8());
        qputenv("XDG_DATA_HOME", (home + "/data").toUtf8());
        qputenv("XDG_CONFIG_HOME", (home + "/config").toUtf8());
        qputenv("XDG_DATA_DIRS", (home + "/system").toUtf8());
        qputenv("XDG_RUNTIME_DIR", (home + "/run").toUtf8());
        KRContentsManager::setResourcePath(resources());
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    void TearDown() override
    {
        for (const auto& [name, value] : mSaved)
            qputenv(name, value);
        QLocale::setDefault(QLocale::c());
    }

    QString resources() const { return home + "/resources"; }
    QString machineWide() const { return home + "/system/VARNEL/Lumicraft/Template"; }
    QString downloaded() const { return home + "/data/Varnel/Lumicraft/DesignTemplate"; }
    QString custom() const { return home + "/data/Varnel/Lumicraft/CustomData/templates"; }

    static void writeText(const QString& path, const QByteArray& text)
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        file.write(text);
    }
    static void writeJson(const QString& path, const QJsonObject& object) { writeText(path, QJsonDocument(object).toJson()); }
    // A type folder's "_info.json" of version 3 with the categories.
    static void writeTypeFolder(const QString& folder, const QJsonArray& categories)
    {
        writeJson(folder + "/_info.json", {{"version", 3}, {"categories", categories}});
    }
    static QJsonObject rootCategory(const QString& id, int priority, const QString& name = QString())
    {
        // A name is added in English only; without one the category has no "names" key.
        QJsonObject category{{"id", id}, {"priority", priority}, {"root", true}};
        if (!name.isEmpty())
            category.insert("names", QJsonArray{QJsonObject{{"lang", "EN"}, {"name", name}}});
        return category;
    }

    // Loads the shared catalogue and waits for its completion.
    static bool load()
    {
        std::optional<bool> result;
        KRContentsManager::sharedManager().loadContents([&](bool loaded) { result = loaded; });
        QElapsedTimer timer;
        timer.start();
        // The completion needs this thread's event loop, so it is driven here until the callback
        // sets the result or 60 seconds pass.
        while (!result && timer.elapsed() < 60000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            // processEvents returns at once when nothing is pending; the pause keeps the loop from
            // using a whole core.
            QThread::msleep(1);
        }
        // Not an ASSERT, which returns without a value and so can't be used in a function that
        // returns bool.
        EXPECT_TRUE(result.has_value());
        return result.value_or(false);
    }
    static QStringList ids(const KRManagePerContentsInfo::Categories& categories)
    {
        QStringList list;
        // A category without an id shows as "?" so that it still takes its place in a comparison.
        for (const auto& category : categories)
            list.append(category->categoryId().value_or("?"));
        return list;
    }

    QString home;

private:
    // Deleted with the fixture, after TearDown has turned the environment away from it.
    QTemporaryDir mFolder;
    QList<std::pair<const char*, QByteArray>> mSaved;
};
