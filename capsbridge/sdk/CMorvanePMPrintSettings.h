#pragma once

#include "CMorvanePMObject.h"

#include <QorPrintSettings.h>

#include <string>

class CMorvanePMPrintSession;

// A range of pages: the first page and how many follow it.
struct CMorvanePageRange
{
    uint32_t location = 0;
    uint32_t length = 0;
};

// The print settings of a print.
class CMorvanePMPrintSettings : public CMorvanePMObject
{
public:
    using CMorvanePMObject::CMorvanePMObject;

    QorPrintSettings* pmPrintSettings() const { return static_cast<QorPrintSettings*>(pmObject()); }
    int createPMPrintSettings();
    int defaultPrintSettings(const CMorvanePMPrintSession& session);
    int collate(int& value) const { return QorPrintSettingsGetCollate(pmPrintSettings(), &value); }
    int copies(uint32_t& value) const { return QorPrintSettingsGetCopies(pmPrintSettings(), &value); }
    int duplex(uint32_t& value) const { return QorPrintSettingsGetDuplex(pmPrintSettings(), &value); }
    int firstPage(uint32_t& value) const;
    int lastPage(uint32_t& value) const;
    // location = first page, length = last page - first page.
    int pageRange(CMorvanePageRange& range) const;
    // The choice of a PPD option; -50 when it is not set.
    int choiceForKey(const std::string& key, std::string& choice) const;
};
