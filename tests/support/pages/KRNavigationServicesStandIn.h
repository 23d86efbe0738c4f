#pragma once

#include "KRNavigationServices.h"

#include <QHash>

// Navigation until the real one is installed: the choices held in memory, a catalogue given as a
// map from template ID to root category name, and a count of refreshes.
class KRNavigationServicesStandIn : public KRNavigationServices
{
public:
    std::optional<QString> selectedContentsObjectPath() override { return contentsObjectPath; }
    std::optional<QString> selectedPaperSizeID() override { return paperSizeId; }
    void setSelectedPaperSizeID(const std::optional<QString>& id) override { paperSizeId = id; }
    KROrientation selectedOrientation() override { return orientation; }
    void setSelectedOrientation(KROrientation value) override { orientation = value; }
    bool isSelectableOrientationCategory() override { return selectableOrientation; }
    void selectRootCategoryOfTemplateID(const QString& templateId) override;
    void refreshSelectionAndCache() override;

    int refreshCount() const { return mRefreshCount; }

    std::optional<QString> contentsObjectPath;
    std::optional<QString> paperSizeId;
    KROrientation orientation = KROrientation::portrait;
    bool selectableOrientation = false;
    std::optional<QString> categoryName;
    QHash<QString, QString> rootCategoryOfTemplate;

private:
    int mRefreshCount = 0;
};
