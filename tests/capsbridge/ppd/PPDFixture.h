#pragma once

#include "CMorvanePPDFileType.h"

#include <memory>
#include <string>

// Opens a PPD of tests/fixtures/ppd; null when it does not open.
inline std::shared_ptr<CMorvanePPDFileType> openFixturePPD(const std::string& name)
{
    auto file = std::make_shared<CMorvanePPDFileType>();
    if (file->setPPDFilePath(std::string(LUMICRAFT_FIXTURES_DIR) + "/ppd/" + name) != 0)
        return nullptr;
    return file;
}
