/*
 * Finds the library's resource bundle next to its own file and reads texts from it, falling back
 * to the caller's text or the key without one.
 */
#include "WNUpdatelinkBundle.h"

#include "WNBundle.h"
#include "WNStringExtension.h"

#include <QFileInfo>

#include <dlfcn.h>

namespace {

std::shared_ptr<WNBundle> locateBundle()
{
    Dl_info info{};
    // The address of a function in this library makes dladdr name the library's file.
    if (dladdr(reinterpret_cast<void*>(&locateBundle), &info) == 0 || !info.dli_fname)
        return nullptr;
    // Links are resolved first, so ".." starts from the real folder.
    const QString library = QFileInfo(QString::fromLocal8Bit(info.dli_fname)).canonicalFilePath();
    if (library.isEmpty())
        return nullptr;
    return WNBundle::bundleWithPath(QFileInfo(library).absolutePath() + QStringLiteral("/../share/updatelink"));
}

}  // namespace

const WNBundle* WNUpdatelinkBundle::bundle()
{
    // The search runs once, and a failure is remembered too.
    static const std::shared_ptr<WNBundle> bundle = locateBundle();
    return bundle.get();
}

QString WNUpdatelinkBundle::localizedString(const QString& key, const QString& fallback)
{
    const WNBundle* resources = bundle();
    return resources ? resources->localizedStringForKey(key, fallback, QStringLiteral("Updatelink")) : fallback;
}

QString WNUpdatelinkBundle::localizedStringWithBundle(const QString& key)
{
    const WNBundle* resources = bundle();
    return resources ? WNStringExtension::localizedStringWithBundle(key, *resources) : key;
}
