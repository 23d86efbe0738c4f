#pragma once

// The edit page with the printer manager over the private CUPS server's driverless printers, the
// photo printer selected, and no native printer.

#include "EditPageFixture.h"

#include "CupsFixture.h"
#include "KRPrinterManager.h"
#include "SimulatedPrinters.h"

class EditPageCupsFixture : public EditPageFixture
{
protected:
    static void SetUpTestSuite() { CupsFixture::shared(); }
    void SetUp() override
    {
        ASSERT_TRUE(CupsFixture::shared().isRunning()) << CupsFixture::shared().errorString().toStdString();
        EditPageFixture::SetUp();
        KRPrinterManagerFactory::install(std::make_shared<FacadePrinterManagerFactory>(*facade));
        ASSERT_TRUE(KRPrinterManager::sharedManager().selectPrinterWithName(CupsFixture::shared().photoQueue(), false));
    }
    void TearDown() override
    {
        EditPageFixture::TearDown();
        KRPrinterManagerFactory::install(nullptr);
    }

    SimulatedPrinters noNativePrinters;
    std::unique_ptr<QorManager> facade = SimulatedPrinters::facade(CAPSBRIDGE_LIBRARY);
};
