#pragma once

#include "KRAlertPresenter.h"

#include <QCoreApplication>
#include <QList>
#include <QThread>

// Answers alerts without a screen: each alert shown is recorded (with whether it ran on the
// main thread) and answered with the next scripted answer, else with the first button.
class ScriptedAlertPresenter : public KRAlertPresenter
{
public:
    struct Answer
    {
        int button = kAlertFirstButtonReturn;
        bool checkSuppression = false;
    };

    int runModal(KRAlert& alert) override
    {
        shownOnMainThread.append(QThread::currentThread() == QCoreApplication::instance()->thread());
        const Answer answer = answers.isEmpty() ? Answer{} : answers.takeFirst();
        alert.suppressionChecked = alert.showsSuppressionButton && answer.checkSuppression;
        shown.append(alert);
        if (onShow)
            onShow(alert);
        return answer.button;
    }

    QList<Answer> answers;
    QList<KRAlert> shown;
    QList<bool> shownOnMainThread;
    std::function<void(const KRAlert&)> onShow;
};
