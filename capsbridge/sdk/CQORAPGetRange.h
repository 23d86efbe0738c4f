#pragma once

#include "CQORAPGetAllRange.h"

// The allowed values, with the paper sizes of the current paper source flagged.
class CQORAPGetRange : public CQORAPGetAllRange
{
public:
    using CQORAPGetAllRange::CQORAPGetAllRange;

    int onOperation(QOR_RANGEINF* range) override;
    int onOperation(long item, QOR_RANGE* range, QOR_RANGEDATA** entries) override
    {
        return CQORAPGetAllRange::onOperation(item, range, entries);
    }
};
