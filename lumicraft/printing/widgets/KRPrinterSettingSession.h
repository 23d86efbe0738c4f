#pragma once

#include "KRBorderType.h"
#include "KREditMode.h"

#include <QStringList>

// What the print-settings panel asks of the edit session it shows the settings for.
class KRPrinterSettingSession
{
public:
    virtual ~KRPrinterSettingSession() = default;

    virtual KREditMode editMode() const = 0;
    virtual bool isCardDuplexMode() const = 0;
    virtual bool canAutoDuplex() const = 0;
    // The paper short names every page and the selected printer support.
    virtual QStringList availablePapaerSizeIds() const = 0;
    // The project's border type (KREditDataManager::projectBorderType).
    virtual KRBorderType projectBorderType() const = 0;
    virtual bool isShowDate() const = 0;
    virtual bool canShowDate() const = 0;
};
