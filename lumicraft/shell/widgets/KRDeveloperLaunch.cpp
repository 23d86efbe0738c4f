#include "KRDeveloperLaunch.h"

#include "KRApplicationManager.h"
#include "KREditDataManager.h"
#include "KRNavigationServices.h"
#include "KRTemplatePaperSizeObject.h"

#include <QFileInfo>

namespace {
const QString kProjectSuffix = QStringLiteral("lcpx");

qsizetype optionIndex(const QStringList& arguments)
{
    return arguments.indexOf(QLatin1String(KRDeveloperLaunch::kOpenDesignOption));
}

bool openTemplate(const QString& path)
{
    KREditDataManager& session = KREditDataManager::sharedManager();
    KRNavigationServices& navigation = KRNavigationServices::shared();
    // The first paper size of the template becomes the chosen one; a file that is no template
    // is refused by the session's load with its alert, and the design open before stays.
    const auto design = KRTemplateInfo::initWithTemplatePath(path);
    std::optional<QString> paperSizeId;
    if (design && design->paperSizeList() && !design->paperSizeList()->isEmpty())
        paperSizeId = design->paperSizeList()->first()->paperSizeId();
    const std::optional<QString> previousPaperSizeId = navigation.selectedPaperSizeID();
    navigation.setSelectedPaperSizeID(paperSizeId);
    std::shared_ptr<KRTemplateInfo> loaded;
    session.loadTemplateWithContentsInfo(path, true, [&](bool ok, const std::shared_ptr<KRTemplateInfo>& record) {
        if (ok)
            loaded = record;
    });
    if (!loaded) {
        navigation.setSelectedPaperSizeID(previousPaperSizeId);
        return false;
    }
    session.resetLoadedProject();
    session.loadedProject()->setTemplates({loaded});
    session.setLoadType(KREditDataManager::loadTypeTemplate);
    session.updateEditMode();
    return true;
}
}  // namespace

std::optional<QString> KRDeveloperLaunch::designArgument(const QStringList& arguments)
{
    const qsizetype index = optionIndex(arguments);
    if (index < 0 || index + 1 >= arguments.size())
        return std::nullopt;
    return QFileInfo(arguments.at(index + 1)).absoluteFilePath();
}

QStringList KRDeveloperLaunch::withoutDesignArgument(const QStringList& arguments)
{
    QStringList remaining = arguments;
    const qsizetype index = optionIndex(remaining);
    if (index >= 0)
        remaining.remove(index, std::min<qsizetype>(2, remaining.size() - index));
    return remaining;
}

bool KRDeveloperLaunch::openDesign(const QString& path)
{
    KREditDataManager& session = KREditDataManager::sharedManager();
    const bool isProject = QFileInfo(path).suffix().compare(kProjectSuffix, Qt::CaseInsensitive) == 0;
    const bool loaded = isProject ? session.loadProjectWithPath(path) : openTemplate(path);
    if (loaded)
        KRApplicationManager::sharedManager().editStartUpAction();
    return loaded;
}
