/*
 * Finds where a manual is installed and tells whether the service offers a newer one. The check
 * looks up the record by name, has installFolder turn its free field into a path below the manual
 * root, and compares the record's version with the one read from that folder.
 */
#include "WNCenUsersManual.h"

#include "WNStringExtension.h"
#include "WNUpdatelinkSettings.h"
#include "WNVERINFOAccess.h"

namespace {

QString withoutQuotesAtEnds(QString value)
{
    while (value.startsWith(QLatin1Char('"')))
        value.remove(0, 1);
    while (value.endsWith(QLatin1Char('"')))
        value.chop(1);
    return value;
}

}  // namespace

std::optional<QString> WNCenUsersManual::installFolder(const QString& freeField, const QString& root)
{
    // The first piece that starts with "DIR" and holds a colon decides; later ones are not tried,
    // even if its folder is refused.
    for (const QString& piece : freeField.split(QLatin1Char(','))) {
        const QStringList parts = piece.split(QLatin1Char(':'));
        if (parts.size() < 2 || !piece.startsWith(QLatin1String("DIR")))
            continue;
        QString folder = root;
        // With the root "/m", the piece DIR:"A\EN" loses its quotes, becomes "A/EN" and ends as
        // "/m/A/EN".
        const QString relative = withoutQuotesAtEnds(parts.at(1)).replace(QLatin1Char('\\'), QLatin1Char('/'));
        for (const QString& component : relative.split(QLatin1Char('/'))) {
            // An empty component comes from a leading, final or doubled separator, or from an
            // empty folder, so "A/" is refused too.
            if (component.isEmpty() || component == QLatin1String(".") || component == QLatin1String(".."))
                return std::nullopt;
            folder += QLatin1Char('/') + component;
        }
        return folder;
    }
    return std::nullopt;
}

bool WNCenUsersManual::checkManualVersionWithName(const QString& name) const
{
    const Model record = modelForName(name);
    if (!record)
        return true;
    const std::optional<QString> folder
        = installFolder(record->scannerDriver().value_or(QString()), WNUpdatelinkSettings::manualRoot());
    const std::shared_ptr<WNVERINFOAccess> installed = folder ? WNVERINFOAccess::initWithPath(*folder) : nullptr;
    if (!installed)
        return true;
    if (!record->version())
        return false;
    return WNStringExtension::compareWithVersionString(*record->version(), installed->driverVersion(), true) == 1;
}
