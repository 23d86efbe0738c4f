#include "CQORAPGetPaperSize.h"

#include "CMorvaneResult.h"
#include "CQORAPDataManager.h"
#include "CQORAPDataManagerSystem.h"
#include "QorTextEncoding.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr size_t kDeviceIDCharacters = 254;
// Keeps a length that decimal text made a hair off a whole unit (359.99999999 points for 360) on
// that unit.
constexpr double kTextTolerance = 1e-6;

// A length in whole units, rounded down.
int64_t wholeUnitsDown(double length)
{
    return int64_t(std::floor(length + kTextTolerance));
}

// A length in whole units, rounded up.
int64_t wholeUnitsUp(double length)
{
    return int64_t(std::ceil(length - kTextTolerance));
}

}  // namespace

int CQORAPGetPaperSize::onOperation(QOR_PRINTINGINF* info)
{
    CQORAPDataManager* manager = dataManager();
    if (!manager)
        return CMorvaneResult::kSuccess;
    const std::string source = manager->getData("KRIJ_PSrc").value_or("");
    const std::string size = manager->getData("KRIJ_Size").value_or("");
    const std::string key = "KRIJ_" + size + "_" + source;

    double paper[4] = {};
    double page[4] = {};
    const auto& infos = manager->getPaperSizeInfoDictionary();
    if (const auto found = infos.find(key); found != infos.end()) {
        for (int edge = 0; edge < 4; ++edge) {
            paper[edge] = found->second.applicationPaperRect[edge] * 360.0 / 72.0;
            page[edge] = found->second.applicationPageRect[edge] * 360.0 / 72.0;
        }
    }
    // Edges are top, left, bottom, right. The paper's extents are rounded down to whole units and its
    // four margins up, so that the printable area they leave never reaches past what the printer
    // prints, whether a margin is counted from its own edge of the sheet or from the opposite one
    // across the printable area.
    const bool portrait = integerData("Orientation") == 1;
    const int64_t topMargin = wholeUnitsUp(page[0] - paper[0]);
    const int64_t leftMargin = wholeUnitsUp(page[1] - paper[1]);
    const int64_t bottomMargin = wholeUnitsUp(paper[2] - page[2]);
    const int64_t rightMargin = wholeUnitsUp(paper[3] - page[3]);
    const int64_t paperVertical = wholeUnitsDown(paper[2] - paper[0]);
    const int64_t paperHorizontal = wholeUnitsDown(paper[3] - paper[1]);
    const int64_t pageVertical = paperVertical - topMargin - bottomMargin;
    const int64_t pageHorizontal = paperHorizontal - leftMargin - rightMargin;
    info->orientation = portrait ? 1 : 2;
    info->paperHeight = portrait ? paperVertical : paperHorizontal;
    info->paperWidth = portrait ? paperHorizontal : paperVertical;
    info->printableHeight = portrait ? pageVertical : pageHorizontal;
    info->printableWidth = portrait ? pageHorizontal : pageVertical;
    info->resolutionVertical = 360;
    info->resolutionHorizontal = 360;
    const bool borderlessSource = source == "3";
    info->printerPaperHeight = borderlessSource ? 0 : info->paperHeight;
    info->printerPaperWidth = borderlessSource ? 0 : info->paperWidth;
    info->printerResolutionVertical = borderlessSource ? 0 : 360;
    info->printerResolutionHorizontal = borderlessSource ? 0 : 360;
    // The margins are the upright sheet's in either orientation, as the printer gives them; the
    // other two sides' are what the printable area leaves of the paper.
    info->leftMargin = int16_t(leftMargin);
    info->topMargin = int16_t(topMargin);

    auto attribute = [&](const char* name, std::string& value) {
        return getDataManagerSystem().onGetMachineAttribute(name, value) == CMorvaneResult::kSuccess;
    };
    auto integer = [](const std::string& text) { return std::strtoll(text.c_str(), nullptr, 10); };
    std::string value;
    if (!attribute("CutTop", value))
        return CMorvaneResult::kSuccess;
    info->cutTop = int16_t(integer(value));
    if (!attribute("CutBottom", value))
        return CMorvaneResult::kSuccess;
    info->cutBottom = int16_t(integer(value));
    if (!attribute("IsVRGB", value))
        return CMorvaneResult::kSuccess;
    info->colorSpaceFlag = integer(value) != 0;
    if (!attribute("IsROllPrint", value))
        return CMorvaneResult::kSuccess;
    info->rollPaperFlag = integer(value) != 0;
    if (!attribute("DeviceID", value))
        return CMorvaneResult::kSuccess;
    const auto macRoman = QorTextEncoding::utf8ToMacRoman(value);
    if (!macRoman)
        return CMorvaneResult::kSuccess;
    const std::string deviceID = macRoman->substr(0, kDeviceIDCharacters);
    std::memcpy(info->deviceID, deviceID.c_str(), deviceID.size() + 1);
    if (!attribute("PrinterAppend", value))
        return CMorvaneResult::kSuccess;
    const std::string append = std::to_string(integer(value));
    std::memcpy(info->printerAppend, append.c_str(), append.size() + 1);
    info->mediaType = integerData("KRIJ_Medi");
    if (!attribute("CDCenterX", value))
        return CMorvaneResult::kSuccess;
    info->discCenterX = integer(value);
    if (!attribute("CDCenterY", value))
        return CMorvaneResult::kSuccess;
    info->discCenterY = integer(value);
    if (!attribute("VivoraColorSpace", value))
        return CMorvaneResult::kSuccess;
    info->colorSpace = integer(value);
    if (!attribute("IsAdobeRGB", value))
        return CMorvaneResult::kSuccess;
    info->adobeRGBFlag = integer(value) != 0;
    if (!attribute("TrimMode", value))
        return CMorvaneResult::kSuccess;
    info->trimMode = integer(value);
    return CMorvaneResult::kSuccess;
}
