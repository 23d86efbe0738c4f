#pragma once

class KRSenderAdjustItem;

// What a sender box asks its editor when the user presses the mouse on it.
class KRSenderAdjustItemDelegate
{
public:
    virtual ~KRSenderAdjustItemDelegate() = default;

    // The box was pressed: the editor selects it and answers whether the press may drag it.
    virtual bool adjustItemDidClic(KRSenderAdjustItem& item) = 0;
};
