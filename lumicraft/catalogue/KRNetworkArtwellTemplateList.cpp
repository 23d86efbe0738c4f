/*
 * Passes each request straight to the network layer and caches nothing here.
 */
#include "KRNetworkArtwellTemplateList.h"

#include "network/KRNetworkUtils.h"

std::optional<QByteArray> KRNetworkArtwellTemplateList::templateList()
{
    return KRNetworkUtils::getArtwellTemplateInfo();
}
