#pragma once

// A fixture that opens design files the way the program does: navigation and the edit session's
// project store installed, a scratch folder for zipped fixture designs and saved projects.

#include "KREditSessionProjectInfoStore.h"
#include "KRNavigationServicesStandIn.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

template<class Fixture>
class DesignFileSession : public Fixture
{
protected:
    void SetUp() override
    {
        Fixture::SetUp();
        ASSERT_TRUE(work.isValid());
        KRNavigationServices::install(navigation);
        KRProjectInfoStore::install(std::make_shared<KREditSessionProjectInfoStore>());
    }
    void TearDown() override
    {
        KRNavigationServices::install(nullptr);
        KRProjectInfoStore::install(nullptr);
        Fixture::TearDown();
    }

    // The fixture folder zipped as a design file.
    QString zipped(const QString& fixture)
    {
        const QString path = work.filePath(fixture + ".lcpx");
        QProcess zip;
        zip.setWorkingDirectory(QStringLiteral(LUMICRAFT_FIXTURES_DIR "/pages/") + fixture);
        zip.start("/usr/bin/zip", {"-q", "-r", path, "."});
        EXPECT_TRUE(zip.waitForFinished() && zip.exitCode() == 0);
        return path;
    }

    QTemporaryDir work;
    std::shared_ptr<KRNavigationServicesStandIn> navigation = std::make_shared<KRNavigationServicesStandIn>();
};
