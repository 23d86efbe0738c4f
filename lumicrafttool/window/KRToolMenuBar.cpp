#include "KRToolMenuBar.h"

#include "KRLocalization.h"
#include "KRUtil.h"

#include <QMenu>

namespace {

// The localised text with the program's name in place of "%@".
QString menuText(const char* key)
{
    return KRLocalizedString(QLatin1String(key)).replace(QStringLiteral("%@"), KRUtil::appName());
}

QAction* addItem(QMenu* menu, const char* key, const QKeySequence& shortcut)
{
    QAction* item = menu->addAction(menuText(key));
    item->setShortcut(shortcut);
    return item;
}

}  // namespace

KRToolMenuBar::KRToolMenuBar(QWidget* parent)
    : QMenuBar(parent)
{
    QMenu* file = addMenu(menuText("menu_file"));
    mPreferencesItem = addItem(file, "menu_preferences", QKeySequence(Qt::CTRL | Qt::Key_Comma));
    mPreferencesItem->setMenuRole(QAction::PreferencesRole);
    file->addSeparator();
    mQuitItem = addItem(file, "menu_quit_app", QKeySequence(Qt::CTRL | Qt::Key_Q));
    mQuitItem->setMenuRole(QAction::QuitRole);
    // Also from the progress window of a job set, which quitting cancels.
    mQuitItem->setShortcutContext(Qt::ApplicationShortcut);

    QMenu* help = addMenu(menuText("menu_help"));
    mHelpItem = addItem(help, "menu_show_help", QKeySequence(Qt::Key_F1));
}
