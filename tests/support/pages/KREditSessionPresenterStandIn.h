#pragma once

#include "KREditSessionPresenter.h"

#include <QStringList>

// The presenter until the real one is installed: the keys of the alerts in order and whether the
// loading sheet is shown.
class KREditSessionPresenterStandIn : public KREditSessionPresenter
{
public:
    void showAlert(const QString& key) override { alerts.append(key); }
    void startLoading() override
    {
        isLoading = true;
        ++loadingCount;
    }
    void endLoading() override { isLoading = false; }

    QStringList alerts;
    bool isLoading = false;
    int loadingCount = 0;
};
