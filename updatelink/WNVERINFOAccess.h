#pragma once

#include <QString>

#include <memory>
#include <optional>

// The version file "VERINFO.QVT" of installed software: ASCII lines, one of them
// "DriverVer=<date>,<version>".
class WNVERINFOAccess
{
public:
    // A reader of the file in the folder; null when the folder path is empty, the file is missing,
    // not a regular file, empty, larger than 1 MB, or not 7-bit ASCII.
    static std::shared_ptr<WNVERINFOAccess> initWithPath(const QString& folder);

    const QString& infoContents() const { return mInfoContents; }
    void setInfoContents(const QString& contents) { mInfoContents = contents; }

    // The run of digits, backslashes and dots after the last "," of the first line (lines end at
    // LF) that starts with "DriverVer=" and holds a ","; none when there is no such line or the
    // run is empty (later lines are then not tried). Every byte of a line counts, a NUL too.
    std::optional<QString> driverVersion() const;

private:
    WNVERINFOAccess() = default;

    QString mInfoContents;
};
