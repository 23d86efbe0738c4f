#pragma once

#include "CMorvaneOrderedMap.h"
#include "CMorvanePPDAttribute.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CMorvanePPDFileType;

// Every attribute of one name in PPD order, each made into an object of the manager's kind, and
// filed by the attribute's own keyword.
class CMorvanePPDAttributeManager
{
public:
    // Turns a plain attribute into the manager's kind; null when it cannot be made.
    using AttributeFactory = std::function<std::shared_ptr<CMorvanePPDAttribute>(const CMorvanePPDAttribute&)>;

    virtual ~CMorvanePPDAttributeManager() = default;

    // Reads every attribute of the name; the first one that cannot be made fails the set-up.
    int setupPPDAttributes(const CMorvanePPDFileType& file, const std::string& attributeName, const AttributeFactory& factory);
    // Adds attributes already made, without the skip test.
    void addAttributes(const std::vector<std::shared_ptr<CMorvanePPDAttribute>>& attributes);

    const std::vector<std::shared_ptr<CMorvanePPDAttribute>>& ppdAttributes() const { return mPPDAttributes; }
    // The attributes filed under a keyword; null when none.
    const std::vector<std::shared_ptr<CMorvanePPDAttribute>>* ppdAttributeForKeyword(const std::string& keyword) const
    {
        return mPPDAttributeInfo.find(keyword);
    }
    // True when every condition holds for the setting (option keyword -> choice keyword); an
    // empty choice holds always.
    static bool isContainedConditionValues(const std::vector<std::string>& values, const std::vector<std::string>& keys,
                                           const CMorvaneOrderedMap<std::string>& setting);

protected:
    // False: one attribute per keyword, a later one replacing an earlier one.
    virtual bool isArrayAttributeInfoValue() const { return false; }

private:
    void fileAttribute(const std::shared_ptr<CMorvanePPDAttribute>& attribute);

    std::vector<std::shared_ptr<CMorvanePPDAttribute>> mPPDAttributes;
    CMorvaneOrderedMap<std::vector<std::shared_ptr<CMorvanePPDAttribute>>> mPPDAttributeInfo;
};
