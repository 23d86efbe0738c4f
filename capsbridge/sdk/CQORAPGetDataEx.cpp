/*
 * Answers the print gamma by asking the data manager system for the machine attribute and turning
 * its text into a number.
 */
#include "CQORAPGetDataEx.h"

#include "CMorvaneResult.h"
#include "CQORAPDataManagerSystem.h"

#include <cstdlib>

int CQORAPGetDataEx::onOperation(long item, QOR_DATA* data)
{
    if (item != QOR_EXITEM_PRINT_GAMMA)
        return CMorvaneResult::kNotSupported;
    long gamma = 0;
    const int status = getPrintGamma(gamma);
    if (status != CMorvaneResult::kSuccess)
        return status;
    // Reached only with a gamma read successfully: the attribute text "220" arrives here as 220.
    data->value = gamma;
    data->isSet = 1;
    return CMorvaneResult::kSuccess;
}

int CQORAPGetDataEx::getPrintGamma(long& gamma)
{
    std::string text;
    const int status = getDataManagerSystem().onGetMachineAttribute("PrintGamma", text);
    if (status == CMorvaneResult::kSuccess)
        gamma = std::strtol(text.c_str(), nullptr, 10);
    return status;
}
