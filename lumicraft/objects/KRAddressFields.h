#pragma once

#include "KRAddressDataInfo.h"
#include "KRTemplateAddressGroup.h"

#include <array>

// One address field written into its box of an address group: the field's identifier, the
// group's box and the record's text.
struct KRAddressField
{
    const char* identifier;
    const KRTemplateAddressGroup::Item& (KRTemplateAddressGroup::*box)() const;
    const QString& (KRAddressDataInfo::*text)() const;
};

// The fields of a recipient or sender block in the order their texts are made; the names follow.
inline constexpr std::array<KRAddressField, 7> KRAddressFields{{
    {"Address1", &KRTemplateAddressGroup::adress1, &KRAddressDataInfo::address1},
    {"Address2", &KRTemplateAddressGroup::adress2, &KRAddressDataInfo::address2},
    {"Company", &KRTemplateAddressGroup::company, &KRAddressDataInfo::company},
    {"Department", &KRTemplateAddressGroup::department, &KRAddressDataInfo::department},
    {"Title", &KRTemplateAddressGroup::title, &KRAddressDataInfo::title},
    {"PhoneNumber", &KRTemplateAddressGroup::phone, &KRAddressDataInfo::contact1},
    {"EmailAddress", &KRTemplateAddressGroup::email, &KRAddressDataInfo::contact2},
}};
