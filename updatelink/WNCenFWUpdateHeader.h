#pragma once

#include "WNCenModelList.h"

#include <QString>

#include <functional>

// The firmware headers (CTI 64): one record per printer model, and one per model's network
// firmware named "<model>_NWFW", each located at a zip archive holding a TVK firmware header.
//
// The checks download the archive into a new private folder of their own (mode 0700, below the
// temporary directory), unpack it there with the checked unzip (links, absolute names and ".."
// refused), read the header and compare; the folder is removed on every path, so checks may
// overlap. Every failure answers 0.
class WNCenFWUpdateHeader : public WNCenModelList<WNCenFWUpdateHeader>
{
public:
    static constexpr WNCenListKind kind{true, WNCenDuplicateRule::None};

    // The first record whose name equals the model name as a device ID (with or without the maker
    // prefix); null for an empty list.
    Model modelForName(const QString& name) const;
    // The same for the model's network firmware, "<name>_NWFW".
    Model networkModelForName(const QString& name) const;

    // The model's header (the archive's ".tvk" of the archive's own name) against the firmware
    // version: 1 when the header's firmware is newer. Blocks until done; the download reports on
    // a worker thread of its own, so this may be called from any thread, report handlers included.
    int compareFWVersion(const QString& firmwareVersion, const QString& modelName) const;

    // The model's header (the first ".tvk" of the unpacked archive by name) against the firmware
    // and target versions: -1 when the firmware is older than the target. Returns at once; the
    // block gets the result exactly once: on the calling thread when no download starts (no
    // record, no location, no work folder), else on the download's worker thread.
    void compareFWVersion(const QString& firmwareVersion, const QString& targetVersion, const QString& modelName,
                          std::function<void(int result)> result) const;
};
