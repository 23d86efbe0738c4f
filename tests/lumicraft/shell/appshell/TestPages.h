#pragma once

#include "KRApplicationShell.h"
#include "KRBasePageViewController.h"
#include "KRNavigationManager.h"

#include <QList>

#include <functional>

// A page of the main window that records what the shell asks of it and answers its hooks as told.
class TestPage : public KRBasePageViewController
{
    Q_OBJECT
public:
    explicit TestPage(unsigned number) { setPage(number); }

    void goNextPagePreviousProcess(const std::function<void(bool)>& completion) override { completion(allowsLeaving); }
    void returnPagePreviousProcess(const std::function<void(bool)>& completion) override
    {
        if (asksSaveCheck)
            KRApplicationShell::sharedManager().saveCheck(completion);
        else
            completion(allowsLeaving);
    }
    bool keyDown(const KRKeyEvent& event) override
    {
        keyTypes.append(event.type());
        return true;
    }
    void doPrint(quint64 copies) override { printed.append(copies); }
    bool printButtonEnable() const override { return true; }
    bool printButtonViewHidden() const override { return false; }
    bool copiesStepperHidden() const override { return false; }
    bool scaleSliderEnable() const override { return true; }
    bool scaleSliderHidden() const override { return false; }

    bool allowsLeaving = true;
    // Going back asks the shell's save check, as the edit page does.
    bool asksSaveCheck = false;
    QList<unsigned> keyTypes;
    QList<quint64> printed;
};

// Registers test pages as the navigation manager's page factories; the last page made is kept.
inline TestPage*& lastTestPage()
{
    static TestPage* page = nullptr;
    return page;
}

inline void registerTestPages()
{
    auto& navigation = KRNavigationManager::sharedManager();
    for (auto number :
         {KRNavigationManager::PagePurposeSelection, KRNavigationManager::PageDesignSelection, KRNavigationManager::PageEdit}) {
        navigation.registerPageFactory(number, [number]() -> std::unique_ptr<QObject> {
            auto page = std::make_unique<TestPage>(unsigned(number));
            lastTestPage() = page.get();
            return page;
        });
    }
}
