#pragma once

#include "KRPrinterInfo.h"

#include <QList>
#include <QStringList>
#include <QVariantMap>

#include <memory>
#include <optional>

class KRPrinterManager;

// One setting set of the quick-print tool: the printer with every print setting, whether clips are
// handed to the main program instead of printed (the Clip set only), and the paper sizes the tool
// offers, as short names in the order to offer them.
class KRToolSettingInfo
{
public:
    // The three sets, by what they print.
    enum class Group { Photo = 0, Document = 1, Clip = 2 };

    KRToolSettingInfo() = default;
    explicit KRToolSettingInfo(const QStringList& supportPaperSizes)
        : mSupportPaperSizes(supportPaperSizes)
    {
    }
    // A set from its saved dictionary ("SupportPaperSizes", "IsEditLumicraft", "PrinterInfo"); a
    // missing key leaves that field empty (flag NO). The printer goes through setPrinterInfo().
    static KRToolSettingInfo initWithDictionary(const std::optional<QVariantMap>& dictionary, const KRPrinterManager& printers);
    // The saved dictionary: only the keys whose values are present.
    QVariantMap dictionaryRepresentation() const;

    const std::shared_ptr<KRPrinterInfo>& printerInfo() const { return mPrinterInfo; }
    // Stores the record. When it names the printer selected now and the manager knows that
    // printer's whole paper-size list, the record's list becomes that list; a record of another
    // printer keeps its own list.
    void setPrinterInfo(const std::shared_ptr<KRPrinterInfo>& printer, const KRPrinterManager& printers);
    bool isEditLumicraft() const { return mIsEditLumicraft; }
    void setIsEditLumicraft(bool isEditLumicraft) { mIsEditLumicraft = isEditLumicraft; }
    const std::optional<QStringList>& supportPaperSizes() const { return mSupportPaperSizes; }
    void setSupportPaperSizes(const std::optional<QStringList>& sizes) { mSupportPaperSizes = sizes; }

    // The paper sizes to offer: with a support list, the printer's choices for its names in the
    // list's order (names the printer lacks are skipped); without one, the printer's whole list.
    QList<QorSettingData> usablePaperSizes(const KRPrinterManager& printers) const;

private:
    std::shared_ptr<KRPrinterInfo> mPrinterInfo;
    bool mIsEditLumicraft = false;
    std::optional<QStringList> mSupportPaperSizes;
};
