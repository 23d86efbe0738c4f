/*
 * Locates and reads the list of custom templates, keeping "no list yet" (an empty record) apart
 * from "a list that does not read" (null and an error).
 */
#include "KRCustomTemplateList.h"

#include "KRPath.h"

#include <QDir>
#include <QFileInfo>

namespace KRCustomTemplateList {

QString path()
{
    return KRPath::customTemplatesPath() + QStringLiteral("/_info.json");
}

std::shared_ptr<KRCustomContentsCategoryInfo> read(WNError* error)
{
    const QFileInfo file(path());
    // exists() follows links and is false for a dangling one; without the isSymLink() test it
    // would pass for an empty list.
    if (!file.exists() && !file.isSymLink())
        return std::make_shared<KRCustomContentsCategoryInfo>();
    if (auto list = KRCustomContentsCategoryInfo::initWithRootPath(KRPath::customTemplatesPath()))
        return list;
    WNError::fail(error, 1,
                  QStringLiteral("The list of your custom templates (%1) cannot be read. It is left as it is; until it "
                                 "is mended or removed, your custom templates are not shown and no template can be saved "
                                 "or deleted.")
                      .arg(QDir::toNativeSeparators(file.filePath())));
    return nullptr;
}

}  // namespace KRCustomTemplateList
