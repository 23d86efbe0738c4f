/*
 * Reads and writes typed preferences in one named user-defaults suite, which each access gets
 * through lumicraftGroupUserDefaults(). Getters of text, dates, dictionaries and bytes check the
 * type of the stored value and answer none when it is another one, while plain setters go through
 * setUserDefaultWithObject(). Changes that build on the stored value, such as adding an
 * identifier, use the suite's update() instead, so that reading and writing form one step. The
 * settings record is kept as bytes, written by setSettings() and turned back into a record by
 * settings().
 */
#include "KRConfig.h"

#include "KRSettings.h"
#include "WNCollectionExtension.h"

#include <QVariantList>

#include <algorithm>

namespace {
// Values already saved are found by these exact texts, so even the odd spelling in
// artwellRemovedDateKey has to stay: under a changed key the old value would no longer be found.
const QString consentKey = QStringLiteral("EnableShowUsageSituationSurvey");
const QString displayedSurveyVersionKey = QStringLiteral("DisplayedUsageSituationSurveyVersion");
const QString categoryGroupKey = QStringLiteral("SelectedCategoryGroupKey");
const QString latestFolderKey = QStringLiteral("SelectedLatestFolder");
const QString latestFolderTypeKey = QStringLiteral("SelectedLatestFolderType");
const QString photoFolderKey = QStringLiteral("SelectPhotoLatestFolder");
const QString savingFolderKey = QStringLiteral("SavingLatestFolder");
const QString showAddressDateKey = QStringLiteral("ShowAddressDate");
const QString launchedVersionKey = QStringLiteral("LaunchedVersion");
const QString suppressedAlertKey = QStringLiteral("SuppressedAlertID");
const QString suppressedConfirmKey = QStringLiteral("SuppressedConfirmID");
const QString dailyUsageKey = QStringLiteral("DailyUsageData");
const QString monthlyUsageKey = QStringLiteral("MonthlyUsageData");
const QString checkAppConfigDateKey = QStringLiteral("CheckAppConfigDate");
const QString artwellRemovedDateKey = QStringLiteral("ArtwellCntentsRemovedDate");
const QString settingsKey = QStringLiteral("Settings");

using WNCollectionExtension::objectOrNil;

}  // namespace

// Filled in during static initialisation, like the keys above, so a static initialiser in another
// source file must not call KRConfig: it could run before these strings are set.
const QString KRConfig::suiteName = QStringLiteral("group.com.varnel.Lumicraft");
const QString KRConfig::analyticsQueueKey = QStringLiteral("Analytics4Data");

std::shared_ptr<KRUserDefaults> KRConfig::lumicraftGroupUserDefaults()
{
    // The map is built once, on the first call, but registered on every call, so the suite is not
    // handed out from here without its defaults. An absent consent therefore reads as no.
    static const QVariantMap defaults = {{consentKey, false}, {settingsKey, KRSettings().data()}};
    const auto suite = KRUserDefaults::suiteNamed(suiteName);
    suite->registerDefaults(defaults);
    return suite;
}

bool KRConfig::setUserDefaultWithObject(const QVariant& value, const QString& key, WNError* error)
{
    return lumicraftGroupUserDefaults()->setObject(value, key, error);
}

std::optional<QString> KRConfig::text(const QString& key)
{
    const QVariant value = lumicraftGroupUserDefaults()->objectForKey(key);
    // Without this check a missing key would come back as an empty text and a stored number as its
    // digits, and callers could not tell either from real text.
    if (value.userType() != QMetaType::QString)
        return std::nullopt;
    return value.toString();
}

std::optional<QDateTime> KRConfig::date(const QString& key)
{
    const QVariant value = lumicraftGroupUserDefaults()->objectForKey(key);
    if (value.userType() != QMetaType::QDateTime)
        return std::nullopt;
    return value.toDateTime();
}

QList<quint64> KRConfig::identifiers(const QString& key)
{
    QList<quint64> ids;
    // Identifiers are written as qint64, and toULongLong() undoes that: an element holding -1
    // comes back as 18446744073709551615.
    for (const QVariant& value : lumicraftGroupUserDefaults()->objectForKey(key).toList())
        ids << value.toULongLong();
    return ids;
}

void KRConfig::addIdentifier(const QString& key, quint64 id)
{
    // The duplicate check and the addition both work on the value update() passes in, not on an
    // earlier read; otherwise two programs adding at once could each write a list lacking the
    // other's identifier.
    lumicraftGroupUserDefaults()->update(key, [id](const QVariant& current) {
        QVariantList list = current.toList();
        const bool present
            = std::any_of(list.cbegin(), list.cend(), [id](const QVariant& stored) { return stored.toULongLong() == id; });
        if (!present)
            list << QVariant(qint64(id));
        return QVariant(list);
    });
}

bool KRConfig::isUsageSituationSurvey()
{
    return lumicraftGroupUserDefaults()->objectForKey(consentKey).toBool();
}

bool KRConfig::usageSituationSurveyEnabled(bool enabled, WNError* error)
{
    // The error of this first step has precedence: the removal below gets the error pointer only
    // when this one succeeded, so a second failure cannot overwrite the first message. With
    // enabled true the queue is left alone.
    const bool stored = setUserDefaultWithObject(enabled, consentKey, error);
    // No forgets the queued records even when the answer itself could not be stored.
    const bool forgotten = enabled || setUserDefaultWithObject(QVariant(), analyticsQueueKey, stored ? error : nullptr);
    return stored && forgotten;
}

std::optional<QString> KRConfig::displayedUsageSituationSurveyVersion()
{
    return text(displayedSurveyVersionKey);
}
void KRConfig::setDisplayedUsageSituationSurveyVersion(const std::optional<QString>& version)
{
    setUserDefaultWithObject(objectOrNil(version), displayedSurveyVersionKey);
}
std::optional<QString> KRConfig::selectedCategoryGroupKey()
{
    return text(categoryGroupKey);
}
void KRConfig::setSelectedCategoryGroupKey(const std::optional<QString>& key)
{
    setUserDefaultWithObject(objectOrNil(key), categoryGroupKey);
}
std::optional<QString> KRConfig::selectedLatestFolder()
{
    return text(latestFolderKey);
}
void KRConfig::setSelectedLatestFolder(const std::optional<QString>& path)
{
    setUserDefaultWithObject(objectOrNil(path), latestFolderKey);
}

qint64 KRConfig::selectedLatestFolderType()
{
    // Text that is not a whole decimal number gives 0, and so does a value stored as a number,
    // since text() accepts only strings.
    return text(latestFolderTypeKey).value_or(QString()).toLongLong();
}

void KRConfig::setSelectedLatestFolderType(qint64 type)
{
    setUserDefaultWithObject(QString::number(type), latestFolderTypeKey);
}

std::optional<QString> KRConfig::selectPhotoLatestFolder()
{
    return text(photoFolderKey);
}
void KRConfig::setSelectPhotoLatestFolder(const std::optional<QString>& path)
{
    setUserDefaultWithObject(objectOrNil(path), photoFolderKey);
}
std::optional<QString> KRConfig::savingLatestFolder()
{
    return text(savingFolderKey);
}
void KRConfig::setSavingLatestFolder(const std::optional<QString>& path)
{
    setUserDefaultWithObject(objectOrNil(path), savingFolderKey);
}
std::optional<QDateTime> KRConfig::previousShowAddressDate()
{
    return date(showAddressDateKey);
}
void KRConfig::setShowAddressDateNow()
{
    setUserDefaultWithObject(QDateTime::currentDateTimeUtc(), showAddressDateKey);
}
std::optional<QString> KRConfig::launchedVersion()
{
    return text(launchedVersionKey);
}
void KRConfig::setLaunchedVersion(const std::optional<QString>& version)
{
    setUserDefaultWithObject(objectOrNil(version), launchedVersionKey);
}
QList<quint64> KRConfig::suppressedAlertIDs()
{
    return identifiers(suppressedAlertKey);
}
QList<quint64> KRConfig::suppressedConfirmIDs()
{
    return identifiers(suppressedConfirmKey);
}
void KRConfig::addSuppressedAlertID(quint64 id)
{
    addIdentifier(suppressedAlertKey, id);
}
void KRConfig::addSuppressedConfirmID(quint64 id)
{
    addIdentifier(suppressedConfirmKey, id);
}

// Replaces the whole list and keeps duplicates in ids. An identifier added between a caller's read
// and this write is lost, so single additions belong in addSuppressedAlertID().
void KRConfig::setSuppressedAlertIDs(const QList<quint64>& ids)
{
    QVariantList list;
    for (quint64 id : ids)
        list << QVariant(qint64(id));
    setUserDefaultWithObject(list, suppressedAlertKey);
}

void KRConfig::setSuppressedConfirmIDs(const QList<quint64>& ids)
{
    QVariantList list;
    for (quint64 id : ids)
        list << QVariant(qint64(id));
    setUserDefaultWithObject(list, suppressedConfirmKey);
}

std::optional<QVariantMap> KRConfig::dailyUsageData()
{
    const QVariant value = lumicraftGroupUserDefaults()->objectForKey(dailyUsageKey);
    return value.userType() == QMetaType::QVariantMap ? std::optional<QVariantMap>(value.toMap()) : std::nullopt;
}

// Takes the usage dictionary, not a date, and overwrites the stored one unseen;
// updateDailyUsageData() is the way to build on what is there.
void KRConfig::setDailyUsageDate(const std::optional<QVariantMap>& data)
{
    setUserDefaultWithObject(objectOrNil(data), dailyUsageKey);
}

std::optional<QVariantMap> KRConfig::monthlyUsageData()
{
    const QVariant value = lumicraftGroupUserDefaults()->objectForKey(monthlyUsageKey);
    return value.userType() == QMetaType::QVariantMap ? std::optional<QVariantMap>(value.toMap()) : std::nullopt;
}

void KRConfig::setMonthlyUsageDate(const std::optional<QVariantMap>& data)
{
    setUserDefaultWithObject(objectOrNil(data), monthlyUsageKey);
}

void KRConfig::updateDailyUsageData(const std::function<QVariantMap(const QVariantMap& stored)>& change)
{
    // The callback holds change by reference, which relies on update() running it before
    // returning.
    lumicraftGroupUserDefaults()->update(dailyUsageKey,
                                         [&change](const QVariant& stored) { return QVariant(change(stored.toMap())); });
}

void KRConfig::updateMonthlyUsageData(const std::function<QVariantMap(const QVariantMap& stored)>& change)
{
    lumicraftGroupUserDefaults()->update(monthlyUsageKey,
                                         [&change](const QVariant& stored) { return QVariant(change(stored.toMap())); });
}
std::optional<QDateTime> KRConfig::checkAppConfigDate()
{
    return date(checkAppConfigDateKey);
}
void KRConfig::setCheckAppConfigDateNow()
{
    setUserDefaultWithObject(QDateTime::currentDateTimeUtc(), checkAppConfigDateKey);
}
std::optional<QDateTime> KRConfig::artwellCntentsRemovedDate()
{
    return date(artwellRemovedDateKey);
}
void KRConfig::setArtwellCntentsRemovedDateNow()
{
    setUserDefaultWithObject(QDateTime::currentDateTimeUtc(), artwellRemovedDateKey);
}

std::optional<QByteArray> KRConfig::recordDataForKey(const QString& key)
{
    const QVariant value = lumicraftGroupUserDefaults()->objectForKey(key);
    if (value.userType() != QMetaType::QByteArray)
        return std::nullopt;
    return value.toByteArray();
}

std::shared_ptr<KRSettings> KRConfig::settings()
{
    return KRSettings::settingWithData(recordDataForKey(settingsKey));
}

// A null pointer removes the stored record, after which settings() reads the registered default
// again.
bool KRConfig::setSettings(const std::shared_ptr<KRSettings>& settings, WNError* error)
{
    return setUserDefaultWithObject(settings ? QVariant(settings->data()) : QVariant(), settingsKey, error);
}
