#pragma once

#include "KREditSessionPresenter.h"

#include <QStringList>

#include <utility>

// The presenter until the real one is installed: the keys of the alerts in order (and the reasons
// of those shown with one) and whether the loading sheet is shown; the questions, choosers and
// sheets asked for, in order ("confirmDelete", "confirmProtruding", "selectPhoto", "trim"),
// answered with the scripted results (a trim sheet answers at once unless trimLater, when
// finishTrim answers it).
class KREditSessionPresenterStandIn : public KREditSessionPresenter
{
public:
    void showAlert(const QString& key) override { alerts.append(key); }
    void showAlertWithReason(const QString& key, const QString& reason) override
    {
        alerts.append(key);
        reasons.append(reason);
    }
    void startLoading() override
    {
        isLoading = true;
        ++loadingCount;
    }
    void endLoading() override { isLoading = false; }

    bool confirmDeleteItem() override
    {
        requests.append(QStringLiteral("confirmDelete"));
        return confirmAnswer;
    }
    bool confirmDeleteProtrudingItem() override
    {
        requests.append(QStringLiteral("confirmProtruding"));
        return confirmAnswer;
    }
    void openSelectPhoto(const std::function<void(const QString&)>& didFinish) override
    {
        requests.append(QStringLiteral("selectPhoto"));
        didFinish(chosenPhoto);
    }
    void trimImageObject(const std::shared_ptr<KRObject>&, const std::function<void(bool)>& didFinish) override
    {
        requests.append(QStringLiteral("trim"));
        if (trimLater)
            pendingTrim = didFinish;
        else
            didFinish(trimAnswer);
    }
    void finishTrim(bool finished)
    {
        if (auto answer = std::exchange(pendingTrim, nullptr))
            answer(finished);
    }

    QStringList alerts;
    QStringList reasons;  // of the alerts shown with a reason, in order
    QStringList requests;
    bool confirmAnswer = true;
    QString chosenPhoto;
    bool trimAnswer = true;
    bool trimLater = false;
    std::function<void(bool)> pendingTrim;
    bool isLoading = false;
    int loadingCount = 0;
};
