#pragma once

#include "KRServerCheckGroup.h"

#include <QDateTime>

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <vector>

class KRPrinterManager;
class KRStartupStateMachine;

// The work of each start-up state, registered as the handlers of a start-up machine: the start
// checks, the printer, the template-update check with the yearly configuration download, the
// catalogue load, the information notices and the web-template check. Each handler runs on the
// machine's worker thread and calls next() when it succeeded; a failure shows its error alert (the
// application ends once it is dismissed) and either stops the machine or leaves it where it is.
//
// Before the printer list is made, the print server is asked once, within serverChecksTime: one
// that is not running or does not answer ends the start-up with that reason.
//
// The four checks that ask servers (template updates, configuration, notices, web templates) start
// side by side when the update state is entered and share one deadline, serverChecksTime: a server
// that has not answered by then counts as unreachable. The catalogue loads once the update check
// has ended; the last state waits for the rest.
class KRStartupChecks
{
public:
    // The time the server checks have in all.
    static constexpr std::chrono::seconds serverChecksTime{5};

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

    // Ends the server checks at once, as if their servers could not be reached, and the question
    // to the print server without an answer (the splash was closed); any thread.
    void cancelServerChecks();

private:
    void checkStartup();
    void processVersionUpgrade();
    void preparePrinter();
    // Stops the machine and shows the error alert of the reason, which ends the application.
    void endStartup(const QString& reason);
    void confirmTemplateUpdate();
    void startServerChecks(bool withTemplateUpdate);
    void confirmAppConfig();
    void loadTemplate();
    void confirmArtwellTemplates();

    KRStartupStateMachine& mMachine;
    Environment mEnvironment;
    bool mScreenLargeEnough = true;
    std::mutex mServerChecksMutex;  // guards the two fields below
    std::unique_ptr<KRServerCheckGroup> mServerChecks;
    bool mServerChecksCancelled = false;
    int mPrintServerQuestionCancelled = 0;  // set once, through std::atomic_ref; the library reads it
    // The running server checks, each ready once it has ended; none for a check not asked for.
    std::vector<std::shared_future<void>> mLaterServerChecks;  // all but the update check
    // Lets a catalogue completion arriving after the checks are gone do nothing.
    std::shared_ptr<int> mAlive = std::make_shared<int>(0);
};
