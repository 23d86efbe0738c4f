#pragma once

#include <QString>

#include <optional>

// The text the printer driver returned when disc-label mode was entered: none after construction,
// whenever the mode was left or is unsupported, and when the driver gave no text; a text the
// driver gave may be empty.
class KRDriverMessage
{
public:
    const std::optional<QString>& discModeMessage() const { return mDiscModeMessage; }
    void setDiscModeMessage(const std::optional<QString>& discModeMessage) { mDiscModeMessage = discModeMessage; }

private:
    std::optional<QString> mDiscModeMessage;
};
