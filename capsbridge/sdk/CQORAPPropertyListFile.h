#pragma once

#include <plist/plist.h>

#include <string>

// Reads a property-list file (XML or binary).
class CQORAPPropertyListFile
{
public:
    // Hands out the root node, which the caller frees with plist_free; -50 when the file cannot
    // be read or parsed.
    static int readPropertyListFileFromFilePath(const std::string& path, plist_t* root);
};
