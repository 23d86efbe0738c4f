/*
 * Reads the whole file into memory and lets libplist recognise and parse the format; root is
 * written only on success.
 */
#include "CQORAPPropertyListFile.h"

#include "CMorvaneResult.h"

#include <fstream>
#include <iterator>

namespace {
constexpr std::streamoff kMaximumSize = 16 * 1024 * 1024;
}

int CQORAPPropertyListFile::readPropertyListFileFromFilePath(const std::string& path, plist_t* root)
{
    if (!root)
        return CMorvaneResult::kCannotCreate;
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return CMorvaneResult::kCannotCreate;
    file.seekg(0, std::ios::end);
    const std::streamoff size = file.tellg();
    // An empty file, a failed tellg (-1) and anything above 16 MiB are refused before the content
    // is read. Sizes up to that bound fit the 32-bit length libplist takes.
    if (size <= 0 || size > kMaximumSize)
        return CMorvaneResult::kCannotCreate;
    file.seekg(0, std::ios::beg);
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    plist_t node = nullptr;
    plist_from_memory(bytes.data(), uint32_t(bytes.size()), &node);
    if (!node)
        return CMorvaneResult::kCannotCreate;
    *root = node;
    return CMorvaneResult::kSuccess;
}
