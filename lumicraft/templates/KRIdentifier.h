#pragma once

#include <QString>

// Identifiers made at run time.
class KRIdentifier
{
public:
    // A fresh UUID in the upper-case 8-4-4-4-12 form.
    static QString newUUIDString();
};
