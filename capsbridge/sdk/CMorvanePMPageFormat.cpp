/*
 * Creates a page format for the wrapper to own and fills it with a session's defaults, in that
 * order.
 */
#include "CMorvanePMPageFormat.h"

#include "CMorvanePMPrintSession.h"

int CMorvanePMPageFormat::createPMPageFormat()
{
    QorPageFormat* format = QorPageFormatCreate();
    if (!format)
        return QOR_PS_ERR_PARAMETER;
    attach(format, false);
    return QOR_PS_OK;
}

int CMorvanePMPageFormat::defaultPageFormat(const CMorvanePMPrintSession& session)
{
    return QorPrintSessionDefaultPageFormat(session.pmPrintSession(), pmPageFormat());
}
