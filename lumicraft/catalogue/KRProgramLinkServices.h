#pragma once

#include <QUrl>

#include <memory>

// What the purpose page's web area hands to the program: a link in the program's own scheme, which
// opens the design it names (the user may go back). The shell installs it.
class KRProgramLinkServices
{
public:
    virtual ~KRProgramLinkServices() = default;

    // The installed services; without one, no address is a program link.
    static KRProgramLinkServices& shared();
    static void install(std::shared_ptr<KRProgramLinkServices> services);

    // Main thread. False when the address is no program link (nothing is done then).
    virtual bool openProgramLink(const QUrl& address) = 0;
};
