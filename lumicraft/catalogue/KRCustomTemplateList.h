#pragma once

#include "KRContentsCategoryInfo.h"
#include "WNError.h"

#include <QString>

#include <memory>

// The list of the user's custom templates: "_info.json" of the custom-template folder. A list that
// stands there but does not read is never written over, since every earlier template would drop out
// of it; it is left as it is until the user mends or removes it, and the reason names the file.
namespace KRCustomTemplateList {

// <custom-template folder>/_info.json
QString path();

// The list in the file, or a new empty one when no file stands there at all (a dangling link counts
// as standing there). None when one stands there but cannot be read; then *error (when given) says
// so, naming the file.
std::shared_ptr<KRCustomContentsCategoryInfo> read(WNError* error = nullptr);

}  // namespace KRCustomTemplateList
