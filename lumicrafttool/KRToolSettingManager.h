#pragma once

#include "KRToolSettingInfo.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

class KRPrinterManager;

// The keeper of the tool's three setting sets and of their file, the XML property list
// "com.varnel.toolsetting.plist" in the user's application folder: {"PhotoSettingInfo",
// "DocumentSettingInfo", "ClipSettingInfo"}, each a set's dictionary. The file is read once, when
// the keeper is made; afterwards the sets in memory are the truth and saveSetting() writes them.
// Main thread.
class KRToolSettingManager
{
public:
    using Group = KRToolSettingInfo::Group;

    // The keeper of the process: the tool's printer manager, the file in KRPath::userLumicraftPath()
    // and the built-in templates of the main program (KRPath::templatePath()).
    static KRToolSettingManager& sharedManager();

    // Reads the support paper sizes from the templates folder, then the file; when there is no
    // file, makes the three default sets and writes it. A file that does not read as a dictionary
    // is first moved aside (KRUserDefaults::moveCorruptFileAside).
    KRToolSettingManager(KRPrinterManager& printers, const QString& settingFilePath, const QString& templatesFolder);

    // ---- The sets
    const KRToolSettingInfo& settingInfo(Group group) const { return mSets[index(group)]; }
    void setSettingInfo(Group group, const KRToolSettingInfo& set) { mSets[index(group)] = set; }
    const KRToolSettingInfo& photoSettingInfo() const { return settingInfo(Group::Photo); }
    const KRToolSettingInfo& documentSettingInfo() const { return settingInfo(Group::Document); }
    const KRToolSettingInfo& clipSettingInfo() const { return settingInfo(Group::Clip); }
    // The paper sizes of the main program's simple-edit design ("LA_SP"), as short names.
    const QStringList& supportPaperSizes() const { return mSupportPaperSizes; }

    // ---- Operations
    // A new default set of the group on the selected printer (the first selectable one is selected
    // when none is): Photo borderless on paper 70, media 65, quality 2, landscape; Document and
    // Clip with margins on paper 1, media 0, quality 1, portrait; only Clip hands clips over.
    // Values the printer does not offer fall back to its first choice. The values are selected in
    // the printer manager, and the set takes what it settled on (the paper source that goes with
    // the margins, the media the paper allows), so the set shows what it prints.
    KRToolSettingInfo defaultSettingWithGroup(Group group);
    // Writes the file atomically, making its folder when missing; NO when it cannot be written.
    bool saveSetting() const;
    QString settingFilePath() const { return mSettingFilePath; }

    // The first choice with the value, else the list's first choice, else none.
    static std::optional<QorSettingData> settingDataWithList(const KRPrinterInfo::Choices& list, int64_t value);
    // The paper short names of the "LA_SP.lcpx" design of the last "LA_SP" category of the content
    // folder; empty when the folder, the category or the design is missing.
    static QStringList loadSupportPaperSize(const QString& templatesFolder);

private:
    static size_t index(Group group) { return static_cast<size_t>(group); }
    void loadSetting();

    KRPrinterManager& mPrinters;
    QString mSettingFilePath;
    QStringList mSupportPaperSizes;
    std::array<KRToolSettingInfo, 3> mSets;
};
