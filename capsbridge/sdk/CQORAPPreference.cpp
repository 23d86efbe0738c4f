/*
 * Owns one libplist tree: loading replaces it and destruction frees it.
 */
#include "CQORAPPreference.h"

#include "CMorvaneResult.h"
#include "CQORAPPropertyListFile.h"

CQORAPPreference::~CQORAPPreference()
{
    if (mPreferenceDataP)
        plist_free(mPreferenceDataP);
}

int CQORAPPreference::loadPreference(const std::string& path)
{
    plist_t root = nullptr;
    const int status = CQORAPPropertyListFile::readPropertyListFileFromFilePath(path, &root);
    if (status != CMorvaneResult::kSuccess)
        return status;
    // The old root is freed only once the new file has parsed, so a failed load keeps it. Nodes
    // obtained from the old root are invalid after a successful load.
    if (mPreferenceDataP)
        plist_free(mPreferenceDataP);
    mPreferenceDataP = root;
    return CMorvaneResult::kSuccess;
}

plist_type CQORAPPreference::preferenceDataClass() const
{
    return mPreferenceDataP ? plist_get_node_type(mPreferenceDataP) : PLIST_NONE;
}
