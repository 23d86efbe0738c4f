#pragma once

#include "KRInspectorCatalogue.h"

// The inspectors' stamps and backgrounds from the catalogue of the process (KRContentsManager),
// read at each question. Main thread only.
class KRContentsInspectorCatalogue : public KRInspectorCatalogue
{
public:
    KRCategoryInfoList stampCategories() override;
    KRCategoryInfoList backgroundCategories() override;
};
