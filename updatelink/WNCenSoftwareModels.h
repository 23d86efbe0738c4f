#pragma once

#include "WNCenSoftwareInfo.h"
#include "WNCenUpdateModels.h"

#include <QString>

#include <memory>

// A software list: two records per software, the software itself under its name and, under the
// name followed by "Info", a record whose download location is its software description.
class WNCenSoftwareModels : public WNCenUpdateModels
{
public:
    // The first record named `name` + "Info" exactly; null when there is none.
    Model modelInfoForName(const QString& name) const;

protected:
    // The description behind modelInfoForName, loaded by one synchronous GET; null when there is no
    // such record or its location is not an http or https URL (server data never name local files).
    std::shared_ptr<WNCenSoftwareInfo> softwareInfoForName(const QString& name) const;
    // The http or https location of the "Info" record of the name; none otherwise.
    std::optional<QUrl> softwareInfoURL(const QString& name) const;
};
