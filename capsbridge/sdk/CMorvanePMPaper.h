#pragma once

#include "CMorvanePMObject.h"

#include <QorPaper.h>

#include <string>

// A paper of the printer (PPD size name, sheet size and margins in points).
class CMorvanePMPaper : public CMorvanePMObject
{
public:
    using CMorvanePMObject::CMorvanePMObject;

    QorPaper* pmPaper() const { return static_cast<QorPaper*>(pmObject()); }
    int width(double& value) const { return QorPaperGetWidth(pmPaper(), &value); }
    int height(double& value) const { return QorPaperGetHeight(pmPaper(), &value); }
    int margins(QorPaperMargins& value) const { return QorPaperGetMargins(pmPaper(), &value); }
    // The PPD size name, as the paper's identifier and as its name.
    int paperID(std::string& value) const;
    int paperName(std::string& value) const { return paperID(value); }
};
