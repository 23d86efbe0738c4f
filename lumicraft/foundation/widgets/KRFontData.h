#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

// One installed font family: its name and the localised name the font database lists for it.
class KRFontData
{
public:
    explicit KRFontData(const QString& familyName);

    QString familyName() const { return mFamilyName; }
    QString localizedFamilyName() const { return mLocalizedFamilyName; }

private:
    QString mFamilyName;
    QString mLocalizedFamilyName;
};

// The application's list of installed font families, in the font database's order, each name once
// and as fonts are asked for (without the database's foundry tags). The list is
// loaded once on a worker thread; until that ends isLoaded() is false and fonts() is empty, then
// the whole list is put in place at once and loaded() is emitted. Main thread only.
class KRFontList : public QObject
{
    Q_OBJECT

public:
    static KRFontList& shared();

    bool isLoaded() const { return mLoaded; }
    const QList<KRFontData>& fonts() const { return mFonts; }
    // Starts the background load once; later calls do nothing.
    void load();
    // The family names of the font database's list: foundry tags dropped, each name once, in order.
    static QStringList familyNames(const QStringList& databaseFamilies);
    // Puts a finished list in place and announces it.
    void setFonts(const QList<KRFontData>& fonts);

signals:
    void loaded();

private:
    KRFontList() = default;

    QList<KRFontData> mFonts;
    bool mLoaded = false;
    bool mLoading = false;
};
