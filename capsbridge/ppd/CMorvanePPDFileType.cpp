#include "CMorvanePPDFileType.h"

#include "CMorvanePPDGroup.h"
#include "CMorvanePPDICCProfileAttributeManager.h"
#include "CMorvanePPDOptionManager.h"
#include "CMorvanePPDPageSizeManager.h"
#include "CMorvanePPDUIConstraintManager.h"
#include "CMorvaneResult.h"

#include <cups/cups.h>

namespace {

std::string withoutPrefix(const std::string& text, const std::string& prefix)
{
    if (prefix.empty() || text.compare(0, prefix.size(), prefix) != 0)
        return text;
    const size_t start = text.find_first_not_of(' ', prefix.size());
    return start == std::string::npos ? std::string() : text.substr(start);
}

bool endsWith(const std::string& text, const std::string& ending)
{
    return text.size() >= ending.size() && text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

// PPD keywords compare without regard to ASCII case.
std::string foldedKeyword(const std::string& name)
{
    std::string folded = name;
    for (char& c : folded) {
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    }
    return folded;
}

}  // namespace

CMorvanePPDFileType::CMorvanePPDFileType() = default;

CMorvanePPDFileType::~CMorvanePPDFileType()
{
    // The managers point into the record: drop them before it is closed.
    mPPDOptionManagerP.reset();
    mPPDICCProfileAttributeManagerP.reset();
    mPPDUIConstraintManagerP.reset();
    mPPDPageSizeManagerP.reset();
    closePPD();
}

int CMorvanePPDFileType::setPPDFilePath(const std::string& path)
{
    const int status = openPPD(path);
    if (status == CMorvaneResult::kSuccess)
        setupAttributeManagers();
    return status;
}

int CMorvanePPDFileType::setGZippedPPDFilePath(const std::string& path)
{
    cups_file_t* file = cupsFileOpen(path.c_str(), "r");
    if (!file)
        return CMorvaneResult::kCannotCreate;
    ppd_file_t* record = ppdOpen2(file);
    cupsFileClose(file);
    if (!record)
        return CMorvaneResult::kCannotCreate;
    return adopt(record, true);
}

int CMorvanePPDFileType::setPPDData(const std::string& bytes)
{
    FILE* stream = std::tmpfile();
    if (!stream)
        return CMorvaneResult::kCannotCreate;
    if (std::fwrite(bytes.data(), 1, bytes.size(), stream) != bytes.size()) {
        std::fclose(stream);
        return CMorvaneResult::kShortWrite;
    }
    if (std::fseek(stream, 0, SEEK_SET) != 0) {
        std::fclose(stream);
        return CMorvaneResult::kFileFailure;
    }
    const int status = openPPDWithFile(stream);
    std::fclose(stream);
    if (status == CMorvaneResult::kSuccess)
        setupAttributeManagers();
    return status;
}

int CMorvanePPDFileType::setPPDFileType(ppd_file_t* record)
{
    if (!record)
        return CMorvaneResult::kCannotCreate;
    return adopt(record, false);
}

int CMorvanePPDFileType::openPPD(const std::string& path)
{
    ppd_file_t* record = ppdOpenFile(path.c_str());
    if (!record)
        return CMorvaneResult::kCannotCreate;
    closePPD();
    mPPDFileTypeP = record;
    mIsOwner = true;
    return CMorvaneResult::kSuccess;
}

int CMorvanePPDFileType::openPPDWithFile(FILE* stream)
{
    ppd_file_t* record = ppdOpen(stream);
    if (!record)
        return CMorvaneResult::kCannotCreate;
    closePPD();
    mPPDFileTypeP = record;
    mIsOwner = true;
    return CMorvaneResult::kSuccess;
}

int CMorvanePPDFileType::adopt(ppd_file_t* record, bool isOwner)
{
    closePPD();
    mPPDFileTypeP = record;
    mIsOwner = isOwner;
    setupAttributeManagers();
    return CMorvaneResult::kSuccess;
}

int CMorvanePPDFileType::closePPD()
{
    if (mPPDFileTypeP) {
        // Objects made from the record are stale from here on; drop the managers holding them.
        mPPDOptionManagerP.reset();
        mPPDICCProfileAttributeManagerP.reset();
        mPPDUIConstraintManagerP.reset();
        mPPDPageSizeManagerP.reset();
        mAttributesByKeyword.clear();
        mOpeningMarkedChoices.clear();
        mOpeningMarkedSizes.clear();
        if (mIsOwner)
            ppdClose(mPPDFileTypeP);
        mPPDFileTypeP = nullptr;
        mIsOwner = false;
    }
    return CMorvaneResult::kSuccess;
}

void CMorvanePPDFileType::setupAttributeManagers()
{
    indexAttributes();
    rememberOpeningMarks();
    auto options = std::make_shared<CMorvanePPDOptionManager>();
    mPPDOptionManagerP = options->setupPPDOptionsWithPPDFileType(*this) == CMorvaneResult::kSuccess ? options : nullptr;
    auto profiles = std::make_shared<CMorvanePPDICCProfileAttributeManager>();
    mPPDICCProfileAttributeManagerP = profiles->setupWithPPDFileType(*this) == CMorvaneResult::kSuccess ? profiles : nullptr;
    auto constraints = std::make_shared<CMorvanePPDUIConstraintManager>();
    mPPDUIConstraintManagerP = constraints->setupPPDUIConstraints(*this) == CMorvaneResult::kSuccess ? constraints : nullptr;
    auto sizes = std::make_shared<CMorvanePPDPageSizeManager>();
    mPPDPageSizeManagerP = sizes->setupPPDPageSizes(*this) == CMorvaneResult::kSuccess ? sizes : nullptr;
}

void CMorvanePPDFileType::rememberOpeningMarks()
{
    mOpeningMarkedChoices.clear();
    mOpeningMarkedSizes.clear();
    if (!mPPDFileTypeP)
        return;
    for (ppd_option_t* option = ppdFirstOption(mPPDFileTypeP); option; option = ppdNextOption(mPPDFileTypeP)) {
        for (int index = 0; index < option->num_choices; ++index) {
            if (option->choices[index].marked)
                mOpeningMarkedChoices.push_back(&option->choices[index]);
        }
    }
    for (int index = 0; index < mPPDFileTypeP->num_sizes; ++index) {
        if (mPPDFileTypeP->sizes[index].marked)
            mOpeningMarkedSizes.push_back(&mPPDFileTypeP->sizes[index]);
    }
}

void CMorvanePPDFileType::restoreOpeningMarks()
{
    if (!mPPDFileTypeP)
        return;
    for (ppd_option_t* option = ppdFirstOption(mPPDFileTypeP); option; option = ppdNextOption(mPPDFileTypeP)) {
        for (int index = 0; index < option->num_choices; ++index)
            option->choices[index].marked = 0;
    }
    for (int index = 0; index < mPPDFileTypeP->num_sizes; ++index)
        mPPDFileTypeP->sizes[index].marked = 0;
    // libcups also lists the marked choices by option, for its own lookups.
    if (mPPDFileTypeP->marked)
        cupsArrayClear(mPPDFileTypeP->marked);
    for (ppd_choice_t* choice : mOpeningMarkedChoices) {
        choice->marked = 1;
        if (mPPDFileTypeP->marked)
            cupsArrayAdd(mPPDFileTypeP->marked, choice);
    }
    for (ppd_size_t* size : mOpeningMarkedSizes)
        size->marked = 1;
}

void CMorvanePPDFileType::indexAttributes()
{
    mAttributesByKeyword.clear();
    if (!mPPDFileTypeP)
        return;
    // The sorted table holds the attributes of one keyword together, in the order ppdFindNextAttr
    // walks them.
    for (auto* attribute = static_cast<ppd_attr_t*>(cupsArrayFirst(mPPDFileTypeP->sorted_attrs)); attribute;
         attribute = static_cast<ppd_attr_t*>(cupsArrayNext(mPPDFileTypeP->sorted_attrs)))
        mAttributesByKeyword[foldedKeyword(attribute->name)].push_back(attribute);
}

const std::vector<ppd_attr_t*>& CMorvanePPDFileType::attributesNamed(const std::string& name) const
{
    static const std::vector<ppd_attr_t*> none;
    const auto found = mAttributesByKeyword.find(foldedKeyword(name));
    return found == mAttributesByKeyword.end() ? none : found->second;
}

int CMorvanePPDFileType::attributeCountForKeyword(const std::string& name) const
{
    return int(attributesNamed(name).size());
}

std::shared_ptr<CMorvanePPDAttribute> CMorvanePPDFileType::attributeForKeyword(const std::string& name, int index) const
{
    const std::vector<ppd_attr_t*>& attributes = attributesNamed(name);
    if (index < 0 || size_t(index) >= attributes.size())
        return nullptr;
    return CMorvanePPDAttribute::fromPPDAttribute(*attributes[size_t(index)]);
}

std::shared_ptr<CMorvanePPDAttribute> CMorvanePPDFileType::attributeForKeywordAndSpecifier(const std::string& name,
                                                                                           const std::string& specifier) const
{
    for (ppd_attr_t* attribute : attributesNamed(name)) {
        if (specifier == attribute->spec)
            return CMorvanePPDAttribute::fromPPDAttribute(*attribute);
    }
    return nullptr;
}

std::optional<std::string> CMorvanePPDFileType::valueStringForKeyword(const std::string& name, int index) const
{
    auto attribute = attributeForKeyword(name, index);
    if (!attribute)
        return std::nullopt;
    return attribute->valueString();
}

std::vector<std::shared_ptr<CMorvanePPDAttribute>> CMorvanePPDFileType::attributesForKeyword(const std::string& name) const
{
    std::vector<std::shared_ptr<CMorvanePPDAttribute>> result;
    for (ppd_attr_t* attribute : attributesNamed(name)) {
        if (auto made = CMorvanePPDAttribute::fromPPDAttribute(*attribute))
            result.push_back(made);
    }
    return result;
}

std::vector<std::string> CMorvanePPDFileType::attributeValueStringsForKeyword(const std::string& name) const
{
    std::vector<std::string> result;
    for (const auto& attribute : attributesForKeyword(name))
        result.push_back(attribute->valueString());
    return result;
}

int CMorvanePPDFileType::modelName(std::string& out) const
{
    if (!mPPDFileTypeP)
        return CMorvaneResult::kCannotCreate;
    std::string product = mPPDFileTypeP->product ? mPPDFileTypeP->product : "";
    if (!product.empty() && product.front() == '(')
        product.erase(0, 1);
    if (!product.empty() && product.back() == ')')
        product.pop_back();
    out = product;
    return CMorvaneResult::kSuccess;
}

int CMorvanePPDFileType::manufacturer(std::string& out) const
{
    if (!mPPDFileTypeP)
        return CMorvaneResult::kCannotCreate;
    out = mPPDFileTypeP->manufacturer ? mPPDFileTypeP->manufacturer : "";
    return CMorvaneResult::kSuccess;
}

int CMorvanePPDFileType::deviceID(std::string& out) const
{
    std::string model;
    std::string maker;
    int status = modelName(model);
    if (status == CMorvaneResult::kSuccess)
        status = manufacturer(maker);
    if (status != CMorvaneResult::kSuccess)
        return status;
    out = withoutPrefix(model, maker);
    return CMorvaneResult::kSuccess;
}

int CMorvanePPDFileType::apAirPrint(std::string& out) const
{
    const auto value = valueStringForKeyword("APAirPrint");
    if (!value)
        return CMorvaneResult::kCannotCreate;
    out = *value;
    return CMorvaneResult::kSuccess;
}

int CMorvanePPDFileType::cupsFax(std::string& out) const
{
    out = valueStringForKeyword("cupsFax").value_or("False");
    return CMorvaneResult::kSuccess;
}

bool CMorvanePPDFileType::isSupportCustomPaper() const
{
    return mPPDFileTypeP && mPPDFileTypeP->custom_max[0] > 0.0f && mPPDFileTypeP->custom_max[1] > 0.0f;
}

bool CMorvanePPDFileType::isDriverlessPrinter() const
{
    if (!mPPDFileTypeP)
        return false;
    std::string airPrint;
    if (apAirPrint(airPrint) == CMorvaneResult::kSuccess && airPrint == "True")
        return true;
    const std::string fileName = mPPDFileTypeP->pcfilename ? mPPDFileTypeP->pcfilename : "";
    if (fileName == "ippeve.ppd" || fileName == "drvless.ppd")
        return true;
    const std::string nickName = mPPDFileTypeP->nickname ? mPPDFileTypeP->nickname : "";
    return endsWith(nickName, " - IPP Everywhere") || nickName.find(", driverless,") != std::string::npos;
}

int CMorvanePPDFileType::groupCount() const
{
    return mPPDFileTypeP ? mPPDFileTypeP->num_groups : 0;
}

int CMorvanePPDFileType::uiConstraintCount() const
{
    return mPPDFileTypeP ? mPPDFileTypeP->num_consts : 0;
}

int CMorvanePPDFileType::pageSizeCount() const
{
    return mPPDFileTypeP ? mPPDFileTypeP->num_sizes : 0;
}

int CMorvanePPDFileType::groupDataAtIndex(int index, std::shared_ptr<CMorvanePPDGroup>* group) const
{
    if (index < 0 || index >= groupCount())
        return CMorvaneResult::kCannotCreate;
    if (group)
        *group = std::make_shared<CMorvanePPDGroup>(&mPPDFileTypeP->groups[index], this);
    return CMorvaneResult::kSuccess;
}

int CMorvanePPDFileType::uiConstraintDataAtIndex(int index, std::shared_ptr<CMorvanePPDUIConstraint>* constraint) const
{
    if (index < 0 || index >= uiConstraintCount())
        return CMorvaneResult::kCannotCreate;
    if (constraint)
        *constraint = std::make_shared<CMorvanePPDUIConstraint>(&mPPDFileTypeP->consts[index]);
    return CMorvaneResult::kSuccess;
}

int CMorvanePPDFileType::pageSizeDataAtIndex(int index, std::shared_ptr<CMorvanePPDPageSize>* size) const
{
    if (index < 0 || index >= pageSizeCount())
        return CMorvaneResult::kCannotCreate;
    if (size)
        *size = std::make_shared<CMorvanePPDPageSize>(&mPPDFileTypeP->sizes[index]);
    return CMorvaneResult::kSuccess;
}
