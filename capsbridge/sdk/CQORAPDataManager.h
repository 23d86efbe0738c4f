#pragma once

#include <QorPrintObjects.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CMorvanePaperSizeDataManager;
class CMorvanePPDOptionManager;
class CQORAPConvertManager;
class CQORAPDataManagerSystem;

// The settings of one driverless printer, built from its PPD and the conversion table: current
// values, allowed values, paper geometry and the print-session objects, kept in step both ways.
//
// Setting keys are the item keys of the conversion table ("KRIJ_PSrc", "KRIJ_Size", ...) plus
// "Orientation", "Copies" and "Margins"; values are decimal texts.
class CQORAPDataManager
{
public:
    // Paper and page rectangles of one paper-size key, top, left, bottom, right in points.
    struct PaperSizeInfo
    {
        double applicationPaperRect[4] = {};
        double applicationPageRect[4] = {};
    };

    explicit CQORAPDataManager(CQORAPDataManagerSystem& system);
    ~CQORAPDataManager();
    CQORAPDataManager(const CQORAPDataManager&) = delete;
    CQORAPDataManager& operator=(const CQORAPDataManager&) = delete;

    // Builds everything from the PPD (which may be absent); the first failing step's code.
    int updateDataManager();

    void setData(const std::string& key, const std::string& value) { mDataDictionary[key] = value; }
    // The stored value; none when absent.
    std::optional<std::string> getData(const std::string& key) const;
    // The item value that the PPD's default choice of the key's option gives.
    std::optional<std::string> getDefaultData(const std::string& key) const;
    // "KRIJ_Size" only (5 otherwise): the sizes offered with the current paper source.
    int getRange(const std::string& key, std::vector<std::string>& range) const;
    // The allowed values of a key; empty when it has none.
    std::vector<std::string> getAllRange(const std::string& key) const;
    bool isContainAllRange(const std::string& key, const std::string& value) const;

    // Writes the settings into the print-session objects; -50 without settings, else 0.
    int syncDataToPMObjects();
    // Reads the settings back from the print-session objects; 0.
    int syncPMObjectsToData();

    // Every choice keyword, in PPD order, of the option an item key maps to.
    std::vector<std::string> ppdCnoicesWithKRIJItemKey(const std::string& itemKey) const;
    std::vector<std::string> getAvailableOptions() const;
    // The printer's paper of a PPD size name, handed out with one reference (the caller releases
    // it); null when the printer has no such paper.
    QorPaper* createPMPaperWithPageSizePPDOptionAndChoice(const std::string& choice) const;

    const std::map<std::string, std::string>& getDataDictioary() const { return mDataDictionary; }
    const std::map<std::string, std::vector<std::string>>& getDataRangeDictioary() const { return mDataRangeDictionary; }
    const std::map<std::string, std::vector<std::string>>& getAllDataRangeDictioary() const { return mAllDataRangeDictionary; }
    const std::map<std::string, PaperSizeInfo>& getPaperSizeInfoDictionary() const { return mPaperSizeInfoDictionary; }
    std::shared_ptr<CMorvanePPDOptionManager> getPPDOptionManager() const { return mPPDOptionManagerP; }
    QorPrintSession* getPrintSession() const { return mPrintSession; }
    QorPageFormat* getPageFormat() const { return mPageFormat; }
    QorPrintSettings* getPrintSetting() const { return mPrintSettings; }
    CQORAPDataManagerSystem& getDataManagerSystem() const { return mDataManagerSystemP; }

private:
    int setupPPDOptionManager();
    int setupDataValueManager(std::map<std::string, std::string>& choices);
    int setupPaperSizeDataManager();
    int setupDataDictinary(const std::map<std::string, std::string>& choices);
    int setupAllDataRangeDictionary();
    int setupDataRangeDictionary();
    int setupPaperSizeInfoDictionary();
    int setupPMObjects();
    void releasePMObjects();
    const CQORAPConvertManager& convertManager() const;
    std::vector<std::string> ppdPageSizeNames() const;
    void syncPaperSize();

    CQORAPDataManagerSystem& mDataManagerSystemP;
    std::map<std::string, std::string> mDataDictionary;
    // {"2": sizes offered with source 2, "3": sizes offered with every other source}
    std::map<std::string, std::vector<std::string>> mDataRangeDictionary;
    std::map<std::string, std::vector<std::string>> mAllDataRangeDictionary;
    std::map<std::string, PaperSizeInfo> mPaperSizeInfoDictionary;
    std::shared_ptr<CMorvanePPDOptionManager> mPPDOptionManagerP;
    std::shared_ptr<CMorvanePaperSizeDataManager> mPaperSizeDataManagerP;
    QorPrintSession* mPrintSession = nullptr;
    QorPageFormat* mPageFormat = nullptr;
    QorPrintSettings* mPrintSettings = nullptr;
};
