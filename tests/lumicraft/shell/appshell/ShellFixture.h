#pragma once

#include "KRAlertController.h"
#include "KRApplicationManager.h"
#include "KRMainMenu.h"
#include "KRMainViewController.h"
#include "KRMainWindow.h"
#include "KRMenu.h"
#include "KRMenuItem.h"
#include "KRNavigationManager.h"
#include "KRPhotoManager.h"
#include "ScriptedAlertPresenter.h"
#include "TestPages.h"
#include "TestUserFolders.h"
#include "network/KRNetworkEnvironment.h"

#include <QMenuBar>

#include <gtest/gtest.h>

// The application manager as the installed shell over a main window of its own with the main
// menu, test pages from the navigation manager, alerts answered without a screen, fresh user folders.
class ShellFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        registerTestPages();
        KRApplicationManager::installShared();
        KRNavigationManager::installShared();
        KRPhotoManager::installShared();
        KRAlertPresenter::install(presenter);
        KRNetworkEnvironment::setAvailabilityCheck([] { return false; });
        window = std::make_unique<KRMainWindow>();
        menu = KRMainMenu::build(window->menuBar(), [](KRMenuItem* item) {
            KRKeyEvent event;
            event.setType(unsigned(item->keyType()));
            KRApplicationManager::sharedManager().menuItemEvent(event);
        });
        KRMenu::setMainMenu(menu.get());
        KRMenu::editStringEnabled(false);
        manager().setMainWindow(window.get());
        ASSERT_TRUE(manager().setUpMainWindow(window.get()));
    }

    void TearDown() override
    {
        // A started usage tracker writes into the test's user folders: it ends before they go.
        manager().appEnd();
        KRMenu::setMainMenu(nullptr);
        menu.reset();
        window.reset();
        KRNavigationManager::sharedManager().setSelectedCategoryInfo(nullptr);
        KRNetworkEnvironment::setAvailabilityCheck({});
        KRAlertPresenter::install(nullptr);
        KRApplicationShell::install(nullptr);
    }

    static KRApplicationManager& manager() { return KRApplicationManager::sharedManager(); }
    KRMainViewController& main() const { return *manager().mainViewController(); }
    TestPage* page() const { return static_cast<TestPage*>(main().currentPageViewController()); }
    KRMenuItem* item(const char* identifier) const { return menu->itemWithIdentifier(QLatin1String(identifier)); }

    const TestUserFolders folders;
    std::shared_ptr<ScriptedAlertPresenter> presenter = std::make_shared<ScriptedAlertPresenter>();
    std::unique_ptr<KRMainWindow> window;
    std::unique_ptr<KRMenu> menu;
};
