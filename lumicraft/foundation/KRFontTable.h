#pragma once

#include <QString>

// The one table from the font families that templates and settings name (families of the original
// desktop platform) to the fonts installed here.
class KRFontTable
{
public:
    // The installed family that stands for the named one: the family itself when it is installed,
    // else its mapped family when that is installed; empty when neither is.
    static QString installedFamily(const QString& family);
};
