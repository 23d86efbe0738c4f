/*
 * Finds the resource folder from the location of the loaded binary and builds paths to files
 * inside it.
 */
#include "CQORAPBundle.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <climits>
#include <cstdlib>

namespace {

std::string folderOf(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

bool isSafeComponent(const std::string& name)
{
    // Allows a single path element only, so a name cannot lead out of the resource folder.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

}  // namespace

CQORAPBundle::CQORAPBundle()
{
    // The address of a function in this file makes dladdr report the binary that contains this
    // code, whichever program loaded it.
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&folderOf), &info) == 0 || !info.dli_fname)
        return;
    char resolved[PATH_MAX];
    // Links are resolved first, because "../share" must be relative to the real folder:
    // /opt/x/lib/libq.so gives /opt/x/lib/../share/capsbridge.
    if (!realpath(info.dli_fname, resolved))
        return;
    mQORAPBundleP = folderOf(resolved) + "/../share/capsbridge";
}

std::optional<std::string> CQORAPBundle::pathForResource(const std::string& name, const std::string& type,
                                                         const std::string& directory) const
{
    if (mQORAPBundleP.empty() || !isSafeComponent(name) || (!type.empty() && !isSafeComponent(type))
        || (!directory.empty() && !isSafeComponent(directory)))
        return std::nullopt;
    std::string path = mQORAPBundleP + "/";
    if (!directory.empty())
        path += directory + "/";
    path += type.empty() ? name : name + "." + type;
    struct stat status
    {
    };
    // A folder of that name does not count as a resource.
    if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    return path;
}
