/*
 * Creates the print settings the wrapper owns, fills them with a session's defaults and reads page
 * range and PPD choices back in the form the SDK side uses.
 */
#include "CMorvanePMPrintSettings.h"

#include "CMorvanePMPrintSession.h"

int CMorvanePMPrintSettings::createPMPrintSettings()
{
    QorPrintSettings* settings = QorPrintSettingsCreate();
    if (!settings)
        return QOR_PS_ERR_PARAMETER;
    attach(settings, false);
    return QOR_PS_OK;
}

int CMorvanePMPrintSettings::defaultPrintSettings(const CMorvanePMPrintSession& session)
{
    // Writes into the settings already held, so they must have been created or attached before.
    return QorPrintSessionDefaultPrintSettings(session.pmPrintSession(), pmPrintSettings());
}

int CMorvanePMPrintSettings::firstPage(uint32_t& value) const
{
    uint32_t last = 0;
    return QorPrintSettingsGetPageRange(pmPrintSettings(), &value, &last);
}

int CMorvanePMPrintSettings::lastPage(uint32_t& value) const
{
    uint32_t first = 0;
    return QorPrintSettingsGetPageRange(pmPrintSettings(), &first, &value);
}

int CMorvanePMPrintSettings::pageRange(CMorvanePageRange& range) const
{
    uint32_t first = 0;
    uint32_t last = 0;
    const int status = QorPrintSettingsGetPageRange(pmPrintSettings(), &first, &last);
    // Pages 3 to 7 give location 3 and length 4, not 5; the unsigned subtraction relies on the
    // last page not being below the first.
    if (status == QOR_PS_OK)
        range = {first, last - first};
    return status;
}

int CMorvanePMPrintSettings::choiceForKey(const std::string& key, std::string& choice) const
{
    // The text is only lent by the settings, so it is copied before returning.
    const char* value = QorPrintSettingsGetValue(pmPrintSettings(), key.c_str());
    if (!value)
        return QOR_PS_ERR_PARAMETER;
    choice = value;
    return QOR_PS_OK;
}
