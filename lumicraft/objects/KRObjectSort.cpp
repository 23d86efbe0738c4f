/*
 * Compares z-indexes directly instead of subtracting, so extreme values cannot overflow.
 */
#include "KRObjectSort.h"

#include "KRObject.h"

int KRObjectSort(const KRObject& first, const KRObject& second)
{
    if (first.zIndex() == second.zIndex())
        return 0;
    return first.zIndex() > second.zIndex() ? 1 : -1;
}
