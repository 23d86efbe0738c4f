#pragma once

#include "WNCenUpdateModel.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

// A parsed update-information text: the records of this platform that passed the list's filters,
// in reverse text order, so lookups taking the first match find the record standing last in the text.
//
// The text holds one record per product: a header line "[<name>;...]" (this platform's when it also
// holds "MacI10") followed by key lines "DriverVersion=", "DriverLocation=", "DriverSize=" and
// "ScannerDriver=" (the free field); "Message=" carries a message of the service. Lines end at LF,
// VT, FF, CR, NEL, LS and PS, each on its own (CR LF leaves an empty line between). The text is read
// from its last line up: a record is complete at the first ordinary line above its header, so every
// header needs one (an empty line will do). A line whose first ";" stands before its first "[" is
// an ordinary line. A record without a size line has size 0.
class WNCenUpdateModels
{
public:
    using Model = std::shared_ptr<WNCenUpdateModel>;
    using Models = QList<Model>;
    // Admits a candidate record (on exactly true) given the records admitted so far.
    using ConditionBlock = std::function<bool(const Models& updateModels, const Model& candidate)>;

    // A message of the service met while parsing.
    struct Error
    {
        QString domain;  // "com.varnel.error.netfetch"
        int code = -1;
        QString message;
    };

    WNCenUpdateModels() = default;
    virtual ~WNCenUpdateModels() = default;

    // The list of the text, keeping only records whose name matches one of `names` as a device ID
    // (when names are given) and that the condition admits (when given). Null when there is no text
    // or no record of this platform was completed ("server access error" is then logged). Records
    // refused by the filters still count, so a text of other products only gives an empty list.
    static std::shared_ptr<WNCenUpdateModels> initWithDataString(const std::optional<QString>& text,
                                                                 const std::optional<QStringList>& names = std::nullopt,
                                                                 const ConditionBlock& conditionBlock = {});
    static std::shared_ptr<WNCenUpdateModels> initWithDataString(const std::optional<QString>& text,
                                                                 const ConditionBlock& conditionBlock);
    static std::shared_ptr<WNCenUpdateModels> initWithArray(const Models& models);

    // Parses the text into this list (appending); true when a record of this platform was completed.
    // A message line ends the parse and, when `error` is given, is stored there.
    bool parseDriverUpdateInfo(const QString& text, const std::optional<QStringList>& names,
                               const ConditionBlock& conditionBlock, std::optional<Error>* error);

    const Models& updateModels() const { return mUpdateModels; }
    void setUpdateModels(const Models& models) { mUpdateModels = models; }

    qsizetype count() const { return mUpdateModels.size(); }
    // The record at index; null at or beyond count.
    Model moodelAtIndex(qsizetype index) const;
    // The first record whose name is exactly the text (case-sensitive).
    Model modelForName(const QString& name) const;
    // The first record whose name equals the text as a device ID (with or without the maker prefix).
    Model modelForDeviceID(const QString& deviceID) const;
    QStringList names() const;          // record names in list order, records without one skipped
    QStringList scanerDrivers() const;  // free-field values in list order, records without one skipped
    void
    enumerateUpdateModelsUsingBlock(const std::function<void(const Model& model, qsizetype index, bool& stop)>& block) const;
    // None for an empty list; else the records whose name contains the text (case-sensitive).
    std::optional<Models> updateModelsContainsName(const QString& text) const;
    // "no models", or "----\n<record>\n----" per record.
    QString description() const;

protected:
    // The list of class List over the text (see initWithDataString).
    template<class List>
    static std::shared_ptr<List> initList(const std::optional<QString>& text, const std::optional<QStringList>& names,
                                          const ConditionBlock& conditionBlock)
    {
        if (!text)
            return nullptr;
        auto list = std::make_shared<List>();
        if (!list->parseText(*text, names, conditionBlock))
            return nullptr;
        return list;
    }

private:
    bool parseText(const QString& text, const std::optional<QStringList>& names, const ConditionBlock& conditionBlock);

    Models mUpdateModels;
};
