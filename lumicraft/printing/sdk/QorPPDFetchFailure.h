#pragma once

#include <QString>

// Why the driverless library could not fetch a printer's PPD: the file it fetches the PPD into
// could not be made or written whole in the folder.
struct QorPPDFetchFailure
{
    QString folder;
    int error = 0;  // the errno of making or writing the file
};
