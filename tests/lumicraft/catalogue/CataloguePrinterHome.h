#pragma once

#include "CatalogueTestSupport.h"

#include "CupsFixture.h"
#include "KRPrinterManager.h"
#include "SimulatedPrinters.h"

// The built-in content of the build (LUMICRAFT_SHARE_DIR) read with the private CUPS server's
// driverless printers, in a home of the test's own.
class CataloguePrinterHome : public CatalogueHome
{
protected:
    static void SetUpTestSuite()
    {
        if (!CupsFixture::shared().isRunning())
            return;
        static SimulatedPrinters noNativePrinters;
        static std::unique_ptr<QorManager> facade = SimulatedPrinters::facade(CAPSBRIDGE_LIBRARY);
        KRPrinterManagerFactory::install(std::make_shared<FacadePrinterManagerFactory>(*facade));
    }
    void SetUp() override
    {
        ASSERT_TRUE(CupsFixture::shared().isRunning()) << CupsFixture::shared().errorString().toStdString();
        CatalogueHome::SetUp();
        const QString share = QStringLiteral(LUMICRAFT_SHARE_DIR);
        KRContentsManager::setResourcePath(share + "/lumicraft");
        qputenv("XDG_DATA_DIRS", share.toUtf8());
    }
    static bool selectPrinter(const QString& queue)
    {
        return KRPrinterManager::sharedManager().selectPrinterWithName(queue, false);
    }
};
