#pragma once

#include <QDateTime>

#include <functional>
#include <memory>

class KRPrinterManager;
class KRStartupStateMachine;

// The work of each start-up state, registered as the handlers of a start-up machine: the start
// checks, the printer, the template-update check with the yearly configuration download, the
// catalogue load, the information notices and the web-template check. Each handler runs on the
// machine's worker thread and calls next() when it succeeded; a failure shows its error alert (the
// application ends once it is dismissed) and either stops the machine or leaves it where it is.
class KRStartupChecks
{
public:
    // What the checks read from their surroundings; tests replace it.
    struct Environment
    {
        // The printer manager; its first use builds the printer list and selects the default.
        std::function<KRPrinterManager&()> printerManager;
        // Whether the screen is at least the main window's minimum size; asked once, on the
        // thread that makes the checks (the main thread).
        std::function<bool()> isScreenLargeEnough;
        // The clock of the yearly configuration download.
        std::function<QDateTime()> now;

        // The program's own: the shared printer manager, the primary screen, the system clock.
        static Environment standard();
    };

    // Registers the handlers on the machine; main thread. The machine must outlive the checks.
    KRStartupChecks(KRStartupStateMachine& machine, Environment environment);
    ~KRStartupChecks();
    KRStartupChecks(const KRStartupChecks&) = delete;
    KRStartupChecks& operator=(const KRStartupChecks&) = delete;

private:
    void checkStartup();
    void processVersionUpgrade();
    void preparePrinter();
    void confirmTemplateUpdate();
    void confirmAppConfig();
    void loadTemplate();
    void confirmInformationURL();
    void confirmArtwellTemplates();

    KRStartupStateMachine& mMachine;
    Environment mEnvironment;
    bool mScreenLargeEnough = true;
    // Lets a catalogue completion arriving after the checks are gone do nothing.
    std::shared_ptr<int> mAlive = std::make_shared<int>(0);
};
