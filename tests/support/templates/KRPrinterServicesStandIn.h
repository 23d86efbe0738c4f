#pragma once

#include "KRPrinterServices.h"

#include <QList>
#include <QStringList>

// The printer manager until the real one is installed: a printer that accepts every design unless
// told otherwise, offers the listed paper sizes, answers a settable paper geometry and records the
// designs it was set up for; its card paper is a settable geometry too (none at first).
class KRPrinterServicesStandIn : public KRPrinterServices
{
public:
    bool setPrinterSettingWithTemplate(const std::shared_ptr<KRTemplateInfo>& templateInfo) override;
    bool isSupportPaperSizeSelectedPrinter(const QString& paperSizeId) override
    {
        return supportedPaperSizeIds.contains(paperSizeId);
    }
    bool isSelectedPrinterDriverless() override { return isDriverless; }
    std::optional<qint64> selectedMediaTypeValue() override { return mediaTypeValue; }

    KRPrinterPaperGeometry selectedPaperGeometry() override { return paperGeometry; }
    KRPrinterPaperGeometry cardPaperGeometry(bool) override { return cardPaper; }

    const QList<std::shared_ptr<KRTemplateInfo>>& settingTemplates() const { return mSettingTemplates; }

    bool acceptsTemplates = true;
    QStringList supportedPaperSizeIds;
    bool isDriverless = false;
    std::optional<qint64> mediaTypeValue;
    KRPrinterPaperGeometry paperGeometry;
    KRPrinterPaperGeometry cardPaper;

private:
    QList<std::shared_ptr<KRTemplateInfo>> mSettingTemplates;
};
