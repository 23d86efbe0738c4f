#pragma once

#include "CQORAPRequest.h"

#include <QorInterface.h>

#include <string>

// Applies the flagged items of a settings record, and extended item 282.
//
// Items are taken in a fixed order; the first refused value ends the request (the items before it
// stay applied) and the request still answers 0. Paper source and margins are coupled through the
// conversion table: both are checked first and stored together, or neither is.
class CQORAPSetData : public CQORAPRequest
{
public:
    using CQORAPRequest::CQORAPRequest;

    int onOperation(QOR_DATAINF* data);
    // Item 282: the two-sided setting (a refused value is absorbed); any other item 5.
    int onOperation(long item, QOR_DATA* data);
    // Stores a value when it is allowed; 5 when it is not.
    int setDataToDataManagerSettingDictionary(const std::string& key, const std::string& value);
    // After a source change: a size the new source does not offer becomes the first size it does.
    int applyChangesPaperSize();

private:
    // Stores a paper source and a margins value together when both are allowed; 5 otherwise.
    int setSourceAndMargins(const std::string& source, const std::string& margins);
};
