#pragma once

#include "KRObjectEditViewControllerDelegate.h"
#include "KRTemplateBackgroundPattern.h"

#include <QStringList>

#include <functional>

// The edit page as the inspector host's delegate: records each request as text ("orientation 1",
// "card 2", "background", "close") and keeps the patterns sent.
class RecordingInspectorDelegate : public KRObjectEditViewControllerDelegate
{
public:
    QStringList calls;
    QList<std::shared_ptr<KRTemplateBackgroundPattern>> patterns;
    // Runs inside objectEditDidClose, to look at the host at that moment.
    std::function<void()> onClose;

    void orientationDidChange(quint64 orientation) override { calls.append(QStringLiteral("orientation %1").arg(orientation)); }
    void enableCardSelectDidChange(KRCardSelect selection) override
    {
        calls.append(QStringLiteral("card %1").arg(quint64(selection)));
    }
    void backgroundDidChange(const std::shared_ptr<KRTemplateBackgroundPattern>& pattern) override
    {
        patterns.append(pattern);
        calls.append(QStringLiteral("background"));
    }
    void objectEditDidClose() override
    {
        calls.append(QStringLiteral("close"));
        if (onClose)
            onClose();
    }
};
