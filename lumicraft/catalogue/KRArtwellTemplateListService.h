#pragma once

#include <QByteArray>

#include <memory>
#include <optional>

// Where the catalogue asks the web template service which templates it still publishes. Filled by
// the part of the application that talks to the service; while none is installed, no list is
// fetched, so pruning removes nothing and tries again at the next start.
class KRArtwellTemplateListService
{
public:
    virtual ~KRArtwellTemplateListService() = default;
    // Whether the network can be used at all.
    virtual bool isNetworkAvailable();
    // The body of the service's template list; none when it cannot be fetched.
    virtual std::optional<QByteArray> templateList() = 0;

    static KRArtwellTemplateListService& shared();
    static void install(std::shared_ptr<KRArtwellTemplateListService> service);
};
