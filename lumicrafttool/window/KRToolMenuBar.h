#pragma once

#include <QMenuBar>

class QAction;

// The tool's menu: File with Preferences… (Ctrl+,) and Quit (Ctrl+Q), Help with the online help
// (F1). The help item is always enabled: without a network it says that help cannot be reached.
// What the items do is the window's owner's.
class KRToolMenuBar : public QMenuBar
{
    Q_OBJECT
public:
    explicit KRToolMenuBar(QWidget* parent = nullptr);

    QAction* preferencesItem() const { return mPreferencesItem; }
    QAction* quitItem() const { return mQuitItem; }
    QAction* helpItem() const { return mHelpItem; }

private:
    QAction* mPreferencesItem;
    QAction* mQuitItem;
    QAction* mHelpItem;
};
