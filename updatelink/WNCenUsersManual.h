#pragma once

#include "WNCenModelList.h"

// The manuals (CTI 81); the free field says where a manual is installed: the piece "DIR:<folder>"
// of its comma-separated pieces, the folder relative to the manual root of WNUpdatelinkSettings,
// with "\" or "/" between its components.
class WNCenUsersManual : public WNCenModelList<WNCenUsersManual>
{
public:
    static constexpr WNCenListKind kind{true, WNCenDuplicateRule::SameDeviceID};

    // True when the service's manual of that exact name is newer than the installed one, or the
    // installed version cannot be read (no record, no folder, no version file). A folder with an
    // empty, ".", ".." or absolute component is never read: the answer is then true as well.
    bool checkManualVersionWithName(const QString& name) const;

    // The installation folder a free field names below the root; none as described above.
    static std::optional<QString> installFolder(const QString& freeField, const QString& root);
};
