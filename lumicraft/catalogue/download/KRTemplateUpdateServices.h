#pragma once

#include <memory>

// What start-up asks of the template download manager: to look for newer templates on the content
// server (and to offer them). The download manager installs itself here. Called on a thread of the
// start-up's server checks, under their deadline; it may block until the check is done.
class KRTemplateUpdateServices
{
public:
    virtual ~KRTemplateUpdateServices() = default;

    // The installed services; without one, a stand-in that finds nothing, as without network.
    static KRTemplateUpdateServices& shared();
    static void install(std::shared_ptr<KRTemplateUpdateServices> services);

    virtual void confirmTemplateUpdate() = 0;
};
