/*
 * Copies the paper's PPD size name out, leaving the caller's string unchanged when there is none.
 */
#include "CMorvanePMPaper.h"

int CMorvanePMPaper::paperID(std::string& value) const
{
    const char* name = QorPaperGetPPDName(pmPaper());
    if (!name)
        return QOR_PS_ERR_PARAMETER;
    value = name;
    return QOR_PS_OK;
}
