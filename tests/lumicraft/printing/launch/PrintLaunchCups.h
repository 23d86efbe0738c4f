#pragma once

#include "ManagerPaper.h"
#include "PrintLaunchPages.h"
#include "PrintSessionEnvironment.h"

#include "CupsFixture.h"
#include "WaitFor.h"
#include "widgets/KRPrintLaunch.h"

#include <QComboBox>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

// The launch over the pages of fixture designs and a printer manager whose prints go to the
// private CUPS server.
class PrintLaunchCups : public PrintSessionEnvironment
{
protected:
    static void SetUpTestSuite() { CupsFixture::shared(); }
    void SetUp() override
    {
        ASSERT_TRUE(fixture().isRunning()) << fixture().errorString().toStdString();
        PrintSessionEnvironment::SetUp();
        QLocale::setDefault(QLocale(QStringLiteral("en_US")));
        pages.pageSize = QSizeF(2976, 4209);
    }
    void TearDown() override
    {
        launch.reset();
        PrintSessionEnvironment::TearDown();
    }
    static const CupsFixture& fixture() { return CupsFixture::shared(); }

    void startOn(const QString& queue, const QString& driverless = QString())
    {
        start(driverless);
        ASSERT_TRUE(manager->selectPrinterWithName(queue, false));
        KRPrinterServices::install(std::make_shared<ManagerPaper>(*manager));
        launch = std::make_unique<KRPrintLaunch>(pages, pages, *manager);
    }
    bool run(uint32_t copies)
    {
        // The run ends on a worker thread; its outcome reaches this thread as an event.
        std::optional<bool> result;
        launch->printWithCopies(copies, {}, [&](bool succeeded) {
            QMetaObject::invokeMethod(qApp, [&result, succeeded] { result = succeeded; }, Qt::QueuedConnection);
        });
        EXPECT_TRUE(waitFor([&] { return result.has_value(); }, -1));
        QCoreApplication::processEvents();
        return result.value_or(false);
    }
    static void choose(QComboBox* popup, int64_t value)
    {
        const int index = popup->findData(qlonglong(value));
        ASSERT_GE(index, 0) << value;
        popup->setCurrentIndex(index);
        emit popup->activated(index);
    }
    // The centre colour and the shape of each page of a received document.
    static QList<QImage> pictures(const QString& pdf)
    {
        QTemporaryDir folder;
        QProcess::execute("pdftoppm", {"-r", "10", "-png", pdf, folder.filePath("page")});
        QList<QImage> images;
        for (int page = 1; QFile::exists(folder.filePath(QString("page-%1.png").arg(page))); ++page)
            images << QImage(folder.filePath(QString("page-%1.png").arg(page)));
        return images;
    }

    // Whether some pixel of the page has exactly that colour (a card sits where its tray puts it).
    static bool hasColour(const QImage& page, const QColor& colour)
    {
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                if (page.pixelColor(x, y) == colour)
                    return true;
        return false;
    }

    PrintLaunchPages pages;
    std::unique_ptr<KRPrintLaunch> launch;
};
