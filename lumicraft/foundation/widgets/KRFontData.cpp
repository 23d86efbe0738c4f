#include "KRFontData.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QPointer>
#include <QThread>

KRFontData::KRFontData(const QString& familyName)
    : mFamilyName(familyName)
    , mLocalizedFamilyName(familyName)
{
}

KRFontList& KRFontList::shared()
{
    static KRFontList* list = new KRFontList;
    return *list;
}

void KRFontList::load()
{
    if (mLoaded || mLoading)
        return;
    mLoading = true;
    QThread* worker = QThread::create([] {
        QList<KRFontData> fonts;
        for (const QString& family : QFontDatabase::families())
            fonts.append(KRFontData(family));
        QMetaObject::invokeMethod(
            &KRFontList::shared(), [fonts] { KRFontList::shared().setFonts(fonts); }, Qt::QueuedConnection);
    });
    connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    worker->start(QThread::LowPriority);
}

void KRFontList::setFonts(const QList<KRFontData>& fonts)
{
    mFonts = fonts;
    mLoaded = true;
    mLoading = false;
    emit loaded();
}
