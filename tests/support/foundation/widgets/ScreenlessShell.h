#pragma once

#include "KRAlert.h"
#include "KRAlertPresenter.h"
#include "KRApplicationShellStandIn.h"
#include "ScriptedAlertPresenter.h"

#include <QStringList>

#include <memory>

// For the life of the object: the shell stand-in's main window (shown), where sheets open, and
// alerts answered without a screen.
class ScreenlessShell
{
public:
    ScreenlessShell()
    {
        KRApplicationShell::install(shell);
        shell->mainWindow()->show();
        KRAlertPresenter::install(alerts);
    }
    ~ScreenlessShell()
    {
        KRAlertPresenter::install(nullptr);
        KRApplicationShell::install(nullptr);
    }
    ScreenlessShell(const ScreenlessShell&) = delete;
    ScreenlessShell& operator=(const ScreenlessShell&) = delete;

    // The messages of the alerts shown so far, in order.
    QStringList alertMessages() const
    {
        QStringList messages;
        for (const KRAlert& alert : alerts->shown)
            messages.append(alert.messageText);
        return messages;
    }

    std::shared_ptr<KRApplicationShellStandIn> shell = std::make_shared<KRApplicationShellStandIn>();
    std::shared_ptr<ScriptedAlertPresenter> alerts = std::make_shared<ScriptedAlertPresenter>();
};
