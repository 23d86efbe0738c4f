#include "KRDeveloperLaunch.h"

#include "KRAlertController.h"
#include "KRApplicationManager.h"
#include "KREditDataManager.h"
#include "KRNavigationServices.h"
#include "KRTemplatePaperSizeObject.h"
#include "KRUtil.h"

#include <QApplication>
#include <QFileInfo>
#include <QTimer>

namespace {
const QString kProjectSuffix = QStringLiteral("lcpx");
constexpr int kAlertPollMs = 100;

qsizetype optionIndex(const QStringList& arguments)
{
    return arguments.indexOf(QLatin1String(KRDeveloperLaunch::kOpenDesignOption));
}

// The template's first paper size becomes the chosen one (none when design is null: the session's
// load then refuses the file with its alert), and the design open before stays on failure.
bool openTemplate(const QString& path, const std::shared_ptr<KRTemplateInfo>& design)
{
    KREditDataManager& session = KREditDataManager::sharedManager();
    KRNavigationServices& navigation = KRNavigationServices::shared();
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

void exitOnceNoAlertIsOpen(int status)
{
    // A critical alert asked for synchronously shows a moment after it was asked for.
    if (QApplication::activeModalWidget() || KRAlertController::isAlertSyncShowing()) {
        QTimer::singleShot(kAlertPollMs, [status] { exitOnceNoAlertIsOpen(status); });
        return;
    }
    QCoreApplication::exit(status);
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
    // Templates and projects share the file ending: a template's archive holds a design
    // description at its top, a project's a page list.
    const auto design = KRTemplateInfo::initWithTemplatePath(path);
    const bool isProject = !design && QFileInfo(path).suffix().compare(kProjectSuffix, Qt::CaseInsensitive) == 0;
    const bool loaded
        = isProject ? KREditDataManager::sharedManager().loadProjectWithPath(path) : openTemplate(path, design);
    if (loaded)
        KRApplicationManager::sharedManager().editStartUpAction();
    return loaded;
}

void KRDeveloperLaunch::exitAfterAlerts(int status)
{
    // The alerts asked for so far are queued before this turn.
    KRUtil::executeOnNextMainTurn(nullptr, [status] { exitOnceNoAlertIsOpen(status); });
}
