#pragma once

#include <QString>

// The error a tool run reports on failure: empty (no domain, code 0).
struct WNTaskError
{
    QString domain;
    int code = 0;
};
