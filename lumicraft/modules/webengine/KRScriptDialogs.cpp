#include "KRScriptDialogs.h"

#include <QGuiApplication>
#include <QMessageBox>

namespace {

// A page's message is cut to this many characters: a page cannot make a window of any size.
constexpr qsizetype kMaxShownCharacters = 2000;

}  // namespace

KRScriptDialogs::~KRScriptDialogs()
{
    delete mShown;
}

void KRScriptDialogs::show(const QString& message)
{
    if (mShown && mShown->isVisible())
        return;
    // A message the user has answered.
    delete mShown;
    const QString shown = message.size() > kMaxShownCharacters ? message.left(kMaxShownCharacters) + QChar(0x2026) : message;
    mShown
        = new QMessageBox(QMessageBox::Information, QGuiApplication::applicationDisplayName(), shown, QMessageBox::Ok, mOwner);
    mShown->setObjectName(QStringLiteral("webPaneScriptMessage"));
    mShown->setTextFormat(Qt::PlainText);
    mShown->setWindowModality(Qt::NonModal);
    mShown->show();
}
