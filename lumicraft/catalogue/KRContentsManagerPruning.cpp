#include "KRArtwellTemplateListService.h"
#include "KRConfig.h"
#include "KRContentsManager.h"
#include "KRPath.h"
#include "KRUtil.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QSet>

namespace {

constexpr qint64 pruningIntervalDays = 30;

// Whole days from one moment to another in local time, as a calendar counts them.
qint64 wholeDaysBetween(const QDateTime& from, const QDateTime& to)
{
    const QDateTime localFrom = from.toLocalTime();
    const QDateTime localTo = to.toLocalTime();
    qint64 days = localFrom.date().daysTo(localTo.date());
    if (days > 0 && localFrom.addDays(days) > localTo)
        --days;
    return days;
}

// The non-empty string "templateID" of each element of "templates"; elements without one do not count.
QSet<QString> publishedTemplateIDs(const QByteArray& body)
{
    QSet<QString> identifiers;
    const std::optional<QJsonValue> list = KRUtil::jsonObjectWithData(body);
    if (!list || !list->isObject())
        return identifiers;
    for (const QJsonValue& element : list->toObject().value(QStringLiteral("templates")).toArray()) {
        const QJsonValue identifier = element.toObject().value(QStringLiteral("templateID"));
        if (identifier.isString() && !identifier.toString().isEmpty())
            identifiers.insert(identifier.toString());
    }
    return identifiers;
}

}  // namespace

bool KRContentsManager::isConfirmArtwellContentsPublishing()
{
    const std::optional<QDateTime> removed = KRConfig::artwellCntentsRemovedDate();
    return !removed || wholeDaysBetween(*removed, QDateTime::currentDateTime()) >= pruningIntervalDays;
}

void KRContentsManager::confirmArtwellTemplatePublishing()
{
    if (!isConfirmArtwellContentsPublishing())
        return;
    const QList<QUrl> saved = KRPath::directoryListOfPaths(KRPath::artwellTemplatesPath()).value_or(QList<QUrl>());
    KRArtwellTemplateListService& service = KRArtwellTemplateListService::shared();
    if (saved.isEmpty() || !service.isNetworkAvailable())
        return;
    const std::optional<QByteArray> body = service.templateList();
    if (!body)
        return;
    const QSet<QString> published = publishedTemplateIDs(*body);
    QStringList withdrawn;
    for (const QUrl& entry : saved) {
        const QString path = entry.toLocalFile();
        if (!published.contains(QFileInfo(path).fileName()))
            withdrawn << path;
    }
    // A list that names none of the saved templates is more likely a wrong or partial answer
    // than the withdrawal of every one of them: nothing is removed on its word.
    if (withdrawn.size() == saved.size())
        return;
    for (const QString& path : withdrawn)
        KRPath::removeDirectoryWithPath(path);
    KRConfig::setArtwellCntentsRemovedDateNow();
}
