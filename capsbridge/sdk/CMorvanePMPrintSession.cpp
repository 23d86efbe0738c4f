/*
 * Creates the session the wrapper owns and copies out its queue name; a null or empty name counts
 * as no queue and leaves the caller's string unchanged.
 */
#include "CMorvanePMPrintSession.h"

int CMorvanePMPrintSession::createPMPrintSession()
{
    QorPrintSession* session = QorPrintSessionCreate();
    if (!session)
        return QOR_PS_ERR_PARAMETER;
    attach(session, false);
    return QOR_PS_OK;
}

int CMorvanePMPrintSession::currentPrinter(std::string& queue) const
{
    const char* name = QorPrintSessionGetCurrentPrinter(pmPrintSession());
    if (!name || !*name)
        return QOR_PS_ERR_PARAMETER;
    queue = name;
    return QOR_PS_OK;
}
