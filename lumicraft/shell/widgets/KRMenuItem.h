#pragma once

#include <QAction>
#include <QString>

// An item of the main menu: its identifier, the localisation key of its title and the command
// (key type) the identifier carries. Main thread only.
class KRMenuItem : public QAction
{
    Q_OBJECT
public:
    explicit KRMenuItem(QObject* parent = nullptr);

    // The command of an identifier; 0 for an identifier without one.
    static qint64 keyTypeForIdentifier(const QString& identifier);

    // After type and localizable are set: the localised title ("%@" becomes the application's
    // display name; empty without a key) and the key type of the identifier.
    void awakeFromNib();

    // Sets this item and, when it has a submenu, every item of the submenu.
    void setItemEnabled(bool enabled);

    bool isAppInfo() const { return mType == QLatin1String("about"); }
    bool isPreferences() const { return mType == QLatin1String("preferences"); }
    bool isAppQuit() const { return mType == QLatin1String("quit_app"); }

    qint64 keyType() const { return mKeyType; }
    void setKeyType(qint64 keyType) { mKeyType = keyType; }
    const QString& type() const { return mType; }
    void setType(const QString& type) { mType = type; }
    const QString& localizable() const { return mLocalizable; }
    void setLocalizable(const QString& key) { mLocalizable = key; }

private:
    qint64 mKeyType = 0;
    QString mType;
    QString mLocalizable;
};
