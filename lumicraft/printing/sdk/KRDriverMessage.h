#pragma once

#include <QString>

// The text the printer driver returned when disc-label mode was entered; a null string after
// construction and whenever the mode was left or is unsupported.
class KRDriverMessage
{
public:
    QString discModeMessage() const { return mDiscModeMessage; }
    void setDiscModeMessage(const QString& discModeMessage) { mDiscModeMessage = discModeMessage; }

private:
    QString mDiscModeMessage;
};
