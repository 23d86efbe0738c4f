#pragma once

#include <QtGlobal>

// Told when the user switches the card side being edited (0 front, 1 back).
class KRSwitchCardButtonDelegate
{
public:
    virtual ~KRSwitchCardButtonDelegate() = default;
    virtual void cardDidSwitch(quint64 side) = 0;
};
