/*
 * Creates windows by name from a table of factories and offers key events to the application shell
 * before the dialog handles them.
 */
#include "KRBaseWindow.h"

#include "KRApplicationShell.h"
#include "KRLocalization.h"

#include <QHash>
#include <QKeyEvent>

namespace {

QHash<QString, std::function<KRBaseWindow*()>>& nibFactories()
{
    // Built on first use, so a registration made during static initialisation finds the table
    // ready.
    static QHash<QString, std::function<KRBaseWindow*()>> factories;
    return factories;
}

}  // namespace

KRBaseWindow::KRBaseWindow(QWidget* parent)
    : QDialog(parent)
{
}

KRBaseWindow* KRBaseWindow::instanceForNibName(const QString& name)
{
    // An unknown name yields an empty function, and calling that would throw.
    const auto factory = nibFactories().value(name);
    return factory ? factory() : nullptr;
}

void KRBaseWindow::registerNib(const QString& name, std::function<KRBaseWindow*()> factory)
{
    // Registering a name again replaces its earlier factory.
    nibFactories().insert(name, std::move(factory));
}

void KRBaseWindow::awakeFromNib()
{
    if (!mLocalizable.isEmpty())
        setWindowTitle(KRLocalizedString(mLocalizable));
}

void KRBaseWindow::keyPressEvent(QKeyEvent* event)
{
    // A consumed press also skips the dialog's own keys, such as Escape to close.
    if (!KRApplicationShell::offerKeyPress(*event))
        QDialog::keyPressEvent(event);
}

void KRBaseWindow::keyReleaseEvent(QKeyEvent* event)
{
    if (!KRApplicationShell::offerKeyRelease(*event))
        QDialog::keyReleaseEvent(event);
}
