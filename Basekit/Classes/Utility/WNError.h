#pragma once

#include <QString>

// Why a call failed, for failures the user must be told about: a code of the failing call's own
// (0: no error), a message that says what went wrong in words a window can show, and for readers
// the line (from 1) at which reading stopped (0: no line). A call that can fail answers none, NO or
// its result code and fills the error it was given, when it was given one. No exception leaves a
// library: one that is caught becomes this value.
struct WNError
{
    int code = 0;
    QString message;
    qint64 line = 0;

    bool isError() const { return code != 0; }

    // Fills *error, when there is one, and answers false, so that a failing call can end with
    // `return WNError::fail(error, ...);`.
    static bool fail(WNError* error, int code, const QString& message, qint64 line = 0)
    {
        if (error)
            *error = WNError{code, message, line};
        return false;
    }
};
