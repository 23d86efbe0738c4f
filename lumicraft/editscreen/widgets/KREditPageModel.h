#pragma once

#include "KREditDataManager.h"
#include "KRObjectOperation.h"
#include "KRPageDataManager.h"

// The edit session, the page list and the object operations, as the edit page's files read them.
inline KREditDataManager& editSession()
{
    return KREditDataManager::sharedManager();
}

inline KRPageDataManager& pageList()
{
    return KRPageDataManager::sharedManager();
}

inline KRObjectOperation& objectOperation()
{
    return KRObjectOperation::sharedOperation();
}
