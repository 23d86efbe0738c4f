#pragma once

#include "KRArtwellTemplateListService.h"

// The web template service's template list as the content server gives it, for the catalogue's
// pruning of saved web templates.
class KRNetworkArtwellTemplateList : public KRArtwellTemplateListService
{
public:
    std::optional<QByteArray> templateList() override;
};
