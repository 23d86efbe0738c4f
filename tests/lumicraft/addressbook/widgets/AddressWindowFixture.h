/*
 * Sets up what a window test needs: an application shell with a visible main window, a presenter
 * that records alerts and answers them, and an address manager on a folder of its own. Shell and
 * presenter are installed globally before a test and taken out after it. The helpers fill the
 * store and count the recorded alerts.
 */
#pragma once

#include "KRAddressDataManager.h"
#include "KRAlertController.h"
#include "KRApplicationShellStandIn.h"
#include "KRLocalization.h"
#include "ScriptedAlertPresenter.h"

#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// A main window, alerts answered without a screen, and a real address store in a fresh folder.
class AddressWindowFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Tests compare labels with English text, so the locale is fixed before a window is built.
        QLocale::setDefault(QLocale(QStringLiteral("en_US")));
        shell = std::make_shared<KRApplicationShellStandIn>();
        KRApplicationShell::install(shell);
        shell->mainWindow()->show();
        alerts = std::make_shared<ScriptedAlertPresenter>();
        KRAlertPresenter::install(alerts);
    }
    void TearDown() override
    {
        KRAlertPresenter::install(nullptr);
        KRApplicationShell::install(nullptr);
    }

    // Stores an address with that family name and reading; answers it with its identity.
    KRAddressDataInfo store(const QString& familyName, const QString& reading, KRPrintLog printLog = KRPrintLog::notPrinted)
    {
        KRAddressDataInfo info;
        info.nameSet().givenName().setFamilyName(familyName);
        info.nameSet().givenName().setTitle(QStringLiteral("様"));
        info.nameSet().setNameKana(reading);
        info.setPrintLog(printLog);
        EXPECT_TRUE(book.registerAddressDataWithAddressInfo(info));
        return info;
    }
    // Stores count addresses whose readings sort in the order made.
    void storeMany(int count, KRPrintLog printLog = KRPrintLog::notPrinted)
    {
        QList<KRAddressDataInfo> list;
        for (int i = 0; i < count; ++i) {
            KRAddressDataInfo info;
            // Padding to three digits keeps text order equal to number order, Name009 before
            // Name010, for up to 1000 addresses.
            info.nameSet().givenName().setFamilyName(QStringLiteral("Name%1").arg(i, 3, 10, QLatin1Char('0')));
            info.nameSet().setNameKana(QStringLiteral("あ%1").arg(i, 3, 10, QLatin1Char('0')));
            info.setPrintLog(printLog);
            list.append(info);
        }
        ASSERT_TRUE(book.registerAddressDataWithAddressInfoList(list));
    }
    int alertCountWithMessageKey(const char* key) const
    {
        int count = 0;
        for (const KRAlert& alert : alerts->shown)
            count += alert.messageText == KRLocalizedString(QLatin1String(key));
        return count;
    }

    std::shared_ptr<KRApplicationShellStandIn> shell;
    std::shared_ptr<ScriptedAlertPresenter> alerts;
    // Declared before book, which takes its path from it and is destroyed first.
    QTemporaryDir folder;
    KRAddressDataManager book{QUrl::fromLocalFile(folder.filePath(QStringLiteral("Database")))};
};
