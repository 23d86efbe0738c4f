#pragma once

#include <QByteArray>

#include <optional>

// Where the catalogue asks the web template service which templates it still publishes. Filled by
// the part of the application that talks to the service; until then nothing is fetched.
class KRArtwellTemplateListService
{
public:
    virtual ~KRArtwellTemplateListService() = default;
    // Whether the network can be used at all.
    virtual bool isNetworkAvailable();
    // The body of the service's template list; none when it cannot be fetched.
    virtual std::optional<QByteArray> templateList() = 0;

    // The installed service, or the one that fetches nothing.
    static KRArtwellTemplateListService& shared();
};

// Answers no list, so pruning removes nothing and tries again at the next start.
class KRArtwellTemplateListUnavailable : public KRArtwellTemplateListService
{
public:
    bool isNetworkAvailable() override { return false; }
    std::optional<QByteArray> templateList() override;
};
