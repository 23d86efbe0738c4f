#pragma once

#include "CMorvanePPDAttribute.h"

#include <cups/ppd.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

class CMorvanePPDGroup;
class CMorvanePPDICCProfileAttributeManager;
class CMorvanePPDOptionManager;
class CMorvanePPDPageSize;
class CMorvanePPDPageSizeManager;
class CMorvanePPDUIConstraint;
class CMorvanePPDUIConstraintManager;

// An opened PPD and the root of the PPD class model: attribute queries, the printer's identity,
// and the managers of options, page sizes, UI constraints and ICC profiles. Every object of the
// model points into the libcups record, so this object must outlive them.
//
// PPD text comes from the network printer the queue was made for: it is kept as data, copied
// with bounds and never used as a format or a path.
class CMorvanePPDFileType
{
public:
    CMorvanePPDFileType();
    ~CMorvanePPDFileType();
    CMorvanePPDFileType(const CMorvanePPDFileType&) = delete;
    CMorvanePPDFileType& operator=(const CMorvanePPDFileType&) = delete;

    // ------------------------------------------------------------------ opening (0 or a code)
    // (A queue's PPD is fetched from CUPS by CMorvanePPDFileCache, which opens it by path.)
    int setPPDFilePath(const std::string& path);
    // Opens a gzip-compressed PPD, decompressed in the process (no child process).
    int setGZippedPPDFilePath(const std::string& path);
    // Opens PPD text held in memory, through an anonymous temporary file.
    int setPPDData(const std::string& bytes);
    // Adopts an open record without owning it: it is never closed by this object.
    int setPPDFileType(ppd_file_t* record);
    int closePPD();
    ppd_file_t* ppdFileType() const { return mPPDFileTypeP; }
    // Puts the option and page-size marks back as they were when the PPD was opened, so a record
    // used again answers as a freshly opened one.
    void restoreOpeningMarks();

    // ------------------------------------------------------------------ attributes
    int attributeCountForKeyword(const std::string& name) const;
    // The index-th attribute of the name (PPD order); null when there are not that many.
    std::shared_ptr<CMorvanePPDAttribute> attributeForKeyword(const std::string& name, int index = 0) const;
    // The first attribute of the name whose specifier equals the given one byte for byte.
    std::shared_ptr<CMorvanePPDAttribute> attributeForKeywordAndSpecifier(const std::string& name,
                                                                          const std::string& specifier) const;
    std::optional<std::string> valueStringForKeyword(const std::string& name, int index = 0) const;
    // Every attribute of the name; empty when there is none.
    std::vector<std::shared_ptr<CMorvanePPDAttribute>> attributesForKeyword(const std::string& name) const;
    std::vector<std::string> attributeValueStringsForKeyword(const std::string& name) const;

    // ------------------------------------------------------------------ identity (0 or -50)
    // The product string without one enclosing pair of parentheses.
    int modelName(std::string& out) const;
    int manufacturer(std::string& out) const;
    // The model name without a leading manufacturer and the spaces after it.
    int deviceID(std::string& out) const;
    // The first "APAirPrint" value; -50 when there is none.
    int apAirPrint(std::string& out) const;
    // The first "cupsFax" value, or "False".
    int cupsFax(std::string& out) const;
    bool isSupportCustomPaper() const;
    // True for a driverless queue: "APAirPrint" True, or a PPD that CUPS generated from the
    // printer's IPP attributes (PCFileName "ippeve.ppd" or "drvless.ppd", NickName ending in
    // " - IPP Everywhere" or containing ", driverless,").
    bool isDriverlessPrinter() const;

    // ------------------------------------------------------------------ record entries
    int groupCount() const;
    int uiConstraintCount() const;
    int pageSizeCount() const;
    // A new object for the record's entry at index; -50 when the index is not below the count.
    int groupDataAtIndex(int index, std::shared_ptr<CMorvanePPDGroup>* group) const;
    int uiConstraintDataAtIndex(int index, std::shared_ptr<CMorvanePPDUIConstraint>* constraint) const;
    int pageSizeDataAtIndex(int index, std::shared_ptr<CMorvanePPDPageSize>* size) const;

    // ------------------------------------------------------------------ managers (may be null)
    std::shared_ptr<CMorvanePPDOptionManager> ppdOptionManager() const { return mPPDOptionManagerP; }
    std::shared_ptr<CMorvanePPDUIConstraintManager> ppdUIConstraintManager() const { return mPPDUIConstraintManagerP; }
    std::shared_ptr<CMorvanePPDPageSizeManager> ppdPageSizeManager() const { return mPPDPageSizeManagerP; }
    std::shared_ptr<CMorvanePPDICCProfileAttributeManager> ppdICCProfileAttributeManager() const
    {
        return mPPDICCProfileAttributeManagerP;
    }

private:
    int openPPD(const std::string& path);
    int openPPDWithFile(FILE* stream);
    int adopt(ppd_file_t* record, bool isOwner);
    void setupAttributeManagers();
    // Lists the record's attributes by keyword once, so each query costs one lookup.
    void indexAttributes();
    const std::vector<ppd_attr_t*>& attributesNamed(const std::string& name) const;
    void rememberOpeningMarks();

    ppd_file_t* mPPDFileTypeP = nullptr;
    bool mIsOwner = false;
    // The record's attributes by keyword folded to lower case, each list in PPD order.
    std::unordered_map<std::string, std::vector<ppd_attr_t*>> mAttributesByKeyword;
    // The choices and page sizes marked when the record was opened.
    std::vector<ppd_choice_t*> mOpeningMarkedChoices;
    std::vector<ppd_size_t*> mOpeningMarkedSizes;
    std::shared_ptr<CMorvanePPDOptionManager> mPPDOptionManagerP;
    std::shared_ptr<CMorvanePPDICCProfileAttributeManager> mPPDICCProfileAttributeManagerP;
    std::shared_ptr<CMorvanePPDUIConstraintManager> mPPDUIConstraintManagerP;
    std::shared_ptr<CMorvanePPDPageSizeManager> mPPDPageSizeManagerP;
};
