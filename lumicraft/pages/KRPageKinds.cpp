#include "KRPageKinds.h"

KRPageKinds& KRPageKinds::shared()
{
    static KRPageKinds kinds;
    return kinds;
}
