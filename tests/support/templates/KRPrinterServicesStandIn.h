#pragma once

#include "KRPrinterServices.h"

#include <QList>
#include <QStringList>

// The printer manager until the real one is installed: a printer that accepts every design unless
// told otherwise, offers the listed paper sizes, answers a settable paper geometry and records the
// designs it was set up for.
class KRPrinterServicesStandIn : public KRPrinterServices
{
public:
    bool setPrinterSettingWithTemplate(const std::shared_ptr<KRTemplateInfo>& templateInfo) override;
    bool isSupportPaperSizeSelectedPrinter(const QString& paperSizeId) override
    {
        return supportedPaperSizeIds.contains(paperSizeId);
    }

    KRPrinterPaperGeometry selectedPaperGeometry() override { return paperGeometry; }

    const QList<std::shared_ptr<KRTemplateInfo>>& settingTemplates() const { return m_settingTemplates; }

    bool acceptsTemplates = true;
    QStringList supportedPaperSizeIds;
    KRPrinterPaperGeometry paperGeometry;

private:
    QList<std::shared_ptr<KRTemplateInfo>> m_settingTemplates;
};
