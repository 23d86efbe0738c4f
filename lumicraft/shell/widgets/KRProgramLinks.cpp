/*
 * Parses a link into a scheme and opens its design; an address without one returns false.
 */
#include "KRProgramLinks.h"

#include "KRApplicationManager.h"
#include "KRScheme.h"

bool KRProgramLinks::openProgramLink(const QUrl& address)
{
    const auto scheme = KRScheme::initWithURL(address);
    if (!scheme)
        return false;
    KRApplicationManager::sharedManager().goTemplateEditWithScheme(*scheme, true);
    return true;
}
