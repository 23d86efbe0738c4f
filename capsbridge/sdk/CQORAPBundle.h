#pragma once

#include <optional>
#include <string>

// The library's own resources. They sit in "../share/capsbridge/" relative to the folder of the
// binary that holds this code (found with dladdr), so the same rule serves the build tree and an
// installed library.
class CQORAPBundle
{
public:
    CQORAPBundle();

    // The resource folder; empty when the library's location cannot be found.
    const std::string& resourceDirectory() const { return mQORAPBundleP; }
    // The full path of an existing resource "<name>.<type>" (in a sub-folder when one is given);
    // none when it is missing.
    std::optional<std::string> pathForResource(const std::string& name, const std::string& type,
                                               const std::string& directory = {}) const;

private:
    std::string mQORAPBundleP;
};
