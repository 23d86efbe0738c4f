/*
 * Gives a menu item its title and command from the identifier and localisation key set on it
 * beforehand, and spreads an enabled state down through submenus. The identifier is looked up in a
 * fixed table, so a new command needs an entry there before lookups by key type can find its item.
 */
#include "KRMenuItem.h"

#include "KRKeyType.h"
#include "KRLocalization.h"
#include "KRUtil.h"

#include <QHash>
#include <QMenu>

KRMenuItem::KRMenuItem(QObject* parent)
    : QAction(parent)
{
}

qint64 KRMenuItem::keyTypeForIdentifier(const QString& identifier)
{
    // "help" and "show_help" share a key type, so a search by that type returns whichever comes
    // first in menu order.
    static const QHash<QString, qint64> types = {
        {QStringLiteral("help"), KRKeyTypeHelp},
        {QStringLiteral("show_help"), KRKeyTypeHelp},
        {QStringLiteral("show_information"), KRKeyTypeShowInformation},
        {QStringLiteral("delete"), KRKeyTypeDelete},
        {QStringLiteral("page_back"), KRKeyTypePageBack},
        {QStringLiteral("page_next"), KRKeyTypePageNext},
        {QStringLiteral("page_add"), KRKeyTypePageAdd},
        {QStringLiteral("page_duplicate"), KRKeyTypePageDuplicate},
        {QStringLiteral("page_delete"), KRKeyTypePageDelete},
        {QStringLiteral("trimming"), KRKeyTypeTrimming},
        {QStringLiteral("move_up"), KRKeyTypeMoveUp},
        {QStringLiteral("move_down"), KRKeyTypeMoveDown},
        {QStringLiteral("rotate_right"), KRKeyTypeRotateRight},
        {QStringLiteral("expand"), KRKeyTypeExpand},
        {QStringLiteral("shrink"), KRKeyTypeShrink},
        {QStringLiteral("move_center"), KRKeyTypeMoveCenter},
        {QStringLiteral("overall_view"), KRKeyTypeOverallView},
        {QStringLiteral("new_project"), KRKeyTypeNewProject},
        {QStringLiteral("open"), KRKeyTypeOpen},
        {QStringLiteral("save"), KRKeyTypeSave},
        {QStringLiteral("duplicate"), KRKeyTypeDuplicate},
        {QStringLiteral("address_default"), KRKeyTypeAddressDefault},
    };
    return types.value(identifier, KRKeyTypeNone);
}

void KRMenuItem::awakeFromNib()
{
    QString title;
    if (!mLocalizable.isEmpty()) {
        title = KRLocalizedString(mLocalizable);
        if (title.contains(QLatin1String("%@")))
            title.replace(QLatin1String("%@"), KRUtil::appName());
    }
    setText(title);
    // Replaces a key type set earlier with setKeyType(); an identifier outside the table gives
    // KRKeyTypeNone.
    mKeyType = keyTypeForIdentifier(mType);
}

void KRMenuItem::setItemEnabled(bool enabled)
{
    setEnabled(enabled);
    if (QMenu* submenu = menu()) {
        for (QAction* item : submenu->actions()) {
            // A KRMenuItem passes the state on to its own submenu, at any depth; a plain action,
            // such as an ordinary separator, is set alone.
            if (auto* menuItem = qobject_cast<KRMenuItem*>(item))
                menuItem->setItemEnabled(enabled);
            else
                item->setEnabled(enabled);
        }
    }
}
