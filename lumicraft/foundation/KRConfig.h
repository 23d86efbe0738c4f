#pragma once

#include "KRUserDefaults.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

class KRSettings;

// The persistent preferences and remembered values of both programs, in the user-defaults suite
// "group.com.varnel.Lumicraft" they share. Nothing is cached: every getter reads the suite and every
// setter writes it at once, so a value written by one program is seen by the other on its next read.
// The disc, card and printer-cache records are read and written by KRConfigPrinterRecords in the
// printing library.
class KRConfig
{
public:
    static const QString suiteName;          // "group.com.varnel.Lumicraft"
    static const QString analyticsQueueKey;  // "Analytics4Data", kept by the analytics manager

    // The suite shared by both programs, with the registered defaults in place.
    static std::shared_ptr<KRUserDefaults> lumicraftGroupUserDefaults();
    // Stores the value under the key; an invalid QVariant removes the key. False when it could not
    // be stored; then *error (O, optional) says why, naming the settings file.
    static bool setUserDefaultWithObject(const QVariant& value, const QString& key, WNError* error = nullptr);

    // Consent to analytics; turning it off also removes the analytics queue. False when the answer
    // could not be stored; then *error (O, optional) says why, naming the settings file.
    static bool isUsageSituationSurvey();
    static bool usageSituationSurveyEnabled(bool enabled, WNError* error = nullptr);
    static std::optional<QString> displayedUsageSituationSurveyVersion();
    static void setDisplayedUsageSituationSurveyVersion(const std::optional<QString>& version);
    static std::optional<QString> selectedCategoryGroupKey();
    static void setSelectedCategoryGroupKey(const std::optional<QString>& key);
    static std::optional<QString> selectedLatestFolder();
    static void setSelectedLatestFolder(const std::optional<QString>& path);
    // Stored as decimal text; 0 when absent.
    static qint64 selectedLatestFolderType();
    static void setSelectedLatestFolderType(qint64 type);
    static std::optional<QString> selectPhotoLatestFolder();
    static void setSelectPhotoLatestFolder(const std::optional<QString>& path);
    static std::optional<QString> savingLatestFolder();
    static void setSavingLatestFolder(const std::optional<QString>& path);
    static std::optional<QDateTime> previousShowAddressDate();
    static void setShowAddressDateNow();
    static std::optional<QString> launchedVersion();
    static void setLaunchedVersion(const std::optional<QString>& version);
    static QList<quint64> suppressedAlertIDs();
    static void setSuppressedAlertIDs(const QList<quint64>& ids);
    static QList<quint64> suppressedConfirmIDs();
    static void setSuppressedConfirmIDs(const QList<quint64>& ids);
    // Adds one identifier to a suppressed list in one atomic step (no lost concurrent additions).
    static void addSuppressedAlertID(quint64 id);
    static void addSuppressedConfirmID(quint64 id);
    static std::optional<QVariantMap> dailyUsageData();
    static void setDailyUsageDate(const std::optional<QVariantMap>& data);
    static std::optional<QVariantMap> monthlyUsageData();
    static void setMonthlyUsageDate(const std::optional<QVariantMap>& data);
    // Replace the stored dictionary by change(stored one, empty when missing) in one atomic update
    // across threads and processes.
    static void updateDailyUsageData(const std::function<QVariantMap(const QVariantMap& stored)>& change);
    static void updateMonthlyUsageData(const std::function<QVariantMap(const QVariantMap& stored)>& change);
    static std::optional<QDateTime> checkAppConfigDate();
    static void setCheckAppConfigDateNow();
    static std::optional<QDateTime> artwellCntentsRemovedDate();
    static void setArtwellCntentsRemovedDateNow();

    // A new record on every call; none when the stored data is not a readable archive.
    static std::shared_ptr<KRSettings> settings();
    // False when the record could not be stored, *error (O, optional) saying why.
    static bool setSettings(const std::shared_ptr<KRSettings>& settings, WNError* error = nullptr);

    // The stored data of a record key, else its registered default; none when neither exists.
    static std::optional<QByteArray> recordDataForKey(const QString& key);

private:
    static std::optional<QString> text(const QString& key);
    static std::optional<QDateTime> date(const QString& key);
    static QList<quint64> identifiers(const QString& key);
    static void addIdentifier(const QString& key, quint64 id);
};
