#pragma once

#include "CMorvanePMObject.h"

#include <QorPrintSession.h>

#include <string>

// The print session of a print: the CUPS queue it goes to.
class CMorvanePMPrintSession : public CMorvanePMObject
{
public:
    using CMorvanePMObject::CMorvanePMObject;

    QorPrintSession* pmPrintSession() const { return static_cast<QorPrintSession*>(pmObject()); }
    int createPMPrintSession();
    // The queue the session prints to; -50 when it has none.
    int currentPrinter(std::string& queue) const;
    int setCurrentPrinter(const std::string& queue)
    {
        return QorPrintSessionSetCurrentPrinter(pmPrintSession(), queue.c_str());
    }
};
