#pragma once

// A test that walks a new user's road through a fresh main window against the private CUPS server's
// printers.

#include "MainWindowRoad.h"

#include <gtest/gtest.h>

#include <memory>

class RoadTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { MainWindowRoad::preparePrinters(); }
    void SetUp() override
    {
        ASSERT_TRUE(CupsFixture::shared().isRunning()) << CupsFixture::shared().errorString().toStdString();
        road = std::make_unique<MainWindowRoad>();
        ASSERT_TRUE(road->start());
    }
    void TearDown() override { road.reset(); }

    std::unique_ptr<MainWindowRoad> road;
};
