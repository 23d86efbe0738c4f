#pragma once

#include "CupsFixture.h"
#include "TestSdkFacade.h"

#include <gtest/gtest.h>

// A test over the private CUPS server and the SDK facade whose native side describes the simulated
// photo printer printing through the server's photo queue.
class SdkFacadeCupsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fixture.isRunning()) << fixture.errorString().toStdString();
        sdk = std::make_unique<TestSdkFacade>(
            QMap<QString, QByteArray>{{"km70.json", simulatedPhotoPrinter(fixture.photoQueue())}});
        ASSERT_TRUE(sdk->isLoaded());
    }

    const CupsFixture& fixture = CupsFixture::shared();
    std::unique_ptr<TestSdkFacade> sdk;
};
