#pragma once

#include "WNCenUpdateModels.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

// Which earlier admitted record makes a candidate a duplicate (the parser reads bottom up, so of
// several matching records the one standing last in the text is kept).
enum class WNCenDuplicateRule {
    None,           // duplicates are kept
    SameName,       // the same name, exactly
    SameDeviceID,   // the same name as a device ID (with or without the maker prefix)
    SameFreeField,  // the same free field, exactly; records without one are never duplicates
};

// How one kind of update list reads its text: whether its initialisers take a names filter, and
// its duplicate rule.
struct WNCenListKind
{
    bool namesFilter;
    WNCenDuplicateRule duplicateRule;
};

// The condition block that refuses duplicates by the rule; empty for None. The block keeps the keys
// of the records it has seen admitted, so one block serves one list as it grows, in time linear in
// the records.
WNCenUpdateModels::ConditionBlock duplicateConditionBlock(WNCenDuplicateRule rule);

// The initialisers every kind of update list shares, driven by the kind's row `Self::kind`.
template<class Self, class Base = WNCenUpdateModels>
class WNCenModelList : public Base
{
public:
    // The list of the text under the kind's duplicate rule, without a names filter; null as for
    // WNCenUpdateModels::initWithDataString.
    static std::shared_ptr<Self> initWithDataString(const std::optional<QString>& text)
    {
        return Base::template initList<Self>(text, std::nullopt, duplicateConditionBlock(Self::kind.duplicateRule));
    }

    // The same, keeping only the records named (as device IDs) by `names` when given.
    // (A template, so the condition is checked at the call, when Self is complete.)
    template<typename S = Self>
    static std::shared_ptr<Self> initWithDataString(const std::optional<QString>& text,
                                                    const std::optional<QStringList>& names) requires(S::kind.namesFilter)
    {
        return Base::template initList<Self>(text, names, duplicateConditionBlock(Self::kind.duplicateRule));
    }
};
