#pragma once

#include <QAction>
#include <QString>

// A plain toolbar item whose label and tooltip come from localisation keys.
class KRToolbarItem : public QAction
{
    Q_OBJECT

public:
    explicit KRToolbarItem(QObject* parent = nullptr);

    QString localizable() const { return mLocalizable; }
    void setLocalizable(const QString& key) { mLocalizable = key; }
    QString toolTipLocalizable() const { return mToolTipLocalizable; }
    void setToolTipLocalizable(const QString& key) { mToolTipLocalizable = key; }

    // Once the item is set up: the localised label and tooltip of the keys that are set.
    void awakeFromNib();

private:
    QString mLocalizable;
    QString mToolTipLocalizable;
};
