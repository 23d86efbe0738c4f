/*
 * Gives the shell first refusal on keys, keeps the window's frame between runs, and turns an
 * ordinary close into a callback. closeEvent decides by mClosing, which closeWithoutAsking raises
 * for its own close.
 */
#include "KRMainWindow.h"

#include "KRApplicationShell.h"
#include "KRUserDefaults.h"
#include "KRUtil.h"
#include "WNDebugObject.h"

#include <QCloseEvent>

KRMainWindow::KRMainWindow(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("mainWindow"));
    setMinimumSize(KRUtil::mainWindowMinSize().toSize());
}

void KRMainWindow::closeWithoutAsking()
{
    // close() delivers the close event before it returns, so the flag covers just this one close.
    mClosing = true;
    close();
    mClosing = false;
}

QString KRMainWindow::frameKey() const
{
    return QStringLiteral("NSWindow Frame ") + mFrameAutosaveName;
}

void KRMainWindow::setFrameAutosaveName(const QString& name)
{
    // Set first, because frameKey() builds the key from it. With nothing stored, the conversion
    // test fails and the frame stays unchanged.
    mFrameAutosaveName = name;
    const QVariant frame = KRUserDefaults::suiteNamed(WNDebugObject::bundleIdentifier())->objectForKey(frameKey());
    if (frame.canConvert<QByteArray>())
        restoreGeometry(QByteArray::fromBase64(frame.toByteArray()));
}

void KRMainWindow::keyPressEvent(QKeyEvent* event)
{
    if (!KRApplicationShell::offerKeyPress(*event))
        QMainWindow::keyPressEvent(event);
}

void KRMainWindow::keyReleaseEvent(QKeyEvent* event)
{
    if (!KRApplicationShell::offerKeyRelease(*event))
        QMainWindow::keyReleaseEvent(event);
}

void KRMainWindow::closeEvent(QCloseEvent* event)
{
    if (mClosing || !closeRequested) {
        if (!mFrameAutosaveName.isEmpty()) {
            KRUserDefaults::suiteNamed(WNDebugObject::bundleIdentifier())
                ->setObject(QString::fromLatin1(saveGeometry().toBase64()), frameKey());
        }
        QMainWindow::closeEvent(event);
        return;
    }
    // Ignored before the callback runs, since the callback may itself call closeWithoutAsking.
    event->ignore();
    closeRequested();
}
