#pragma once

#include "KROrientation.h"

#include <QPointF>
#include <QSizeF>
#include <QString>

#include <memory>
#include <optional>

class KRTemplateInfo;

// One of the printer's paper rectangles, given by its four edges in print units (not an origin
// and an extent).
struct KRPaperEdges
{
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;

    // (right - left, bottom - top).
    QSizeF size() const { return QSizeF(right - left, bottom - top); }
    bool operator==(const KRPaperEdges&) const = default;
};

// The selected printer's paper geometry as the pages lay themselves out for it. Every value is 0
// (and every flag off) when no printer is selected or it gives no paper information.
struct KRPrinterPaperGeometry
{
    KRPaperEdges pageMarginRect;        // the margins
    KRPaperEdges applicationPaperRect;  // the paper
    KRPaperEdges applicationPageRect;   // the printable page, when printing with margins
    KRPaperEdges drawImagePaperRect;    // the area an image covers, when printing borderless
    QPointF xyCenterForCDR;             // the disc centre on the sheet, print units
    KROrientation selectedOrientaion = KROrientation::portrait;
    bool isMarginExists = false;        // printing with margins (not borderless)
    bool drawCardOutline = false;       // the bordered ID-card media is selected

    bool operator==(const KRPrinterPaperGeometry&) const = default;
};

// What the edit session and the pages ask of the printer manager. The programs install the printer
// manager's answer here at start-up (KRPrinterManagerServices). Main thread only.
class KRPrinterServices
{
public:
    virtual ~KRPrinterServices() = default;

    // The installed services; without one, the safe "no" (KRInstalledService logs the omission).
    static KRPrinterServices& shared();
    // Installs the services (null: none).
    static void install(std::shared_ptr<KRPrinterServices> services);

    // Chooses the selected printer's disc mode or paper size, margin, media type and orientation
    // for the design; NO when the selected printer cannot print it.
    virtual bool setPrinterSettingWithTemplate(const std::shared_ptr<KRTemplateInfo>& templateInfo) = 0;
    // YES when the selected printer offers the paper size (short name).
    virtual bool isSupportPaperSizeSelectedPrinter(const QString& paperSizeId) = 0;
    // YES when the selected printer is a driverless one (no correction for its photos).
    virtual bool isSelectedPrinterDriverless() = 0;
    // The printer information's value of the selected printer's selected media type; none without
    // a selected printer or media type.
    virtual std::optional<qint64> selectedMediaTypeValue() = 0;
    // The selected printer's paper geometry; all 0 without a printer or paper information.
    virtual KRPrinterPaperGeometry selectedPaperGeometry() = 0;
    // The geometry of the selected printer's card paper, on which ID cards print one to a page, as
    // the bordered card media (with the printer's margins) or the borderless one prints on it; all
    // 0 when the printer has no card paper.
    virtual KRPrinterPaperGeometry cardPaperGeometry(bool bordered) = 0;
};
