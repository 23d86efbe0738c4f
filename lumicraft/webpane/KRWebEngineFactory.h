#pragma once

#include "KRWebPane.h"

// Makes the web engine's panes. Where the engine cannot start (its page process is not installed, or
// the web engine module does not load) it makes none, which is logged once, and the program's web
// areas stay empty.
class KRWebEngineFactory : public KRWebPaneFactory
{
public:
    // Before the application object exists: what the web engine needs of the program and of this
    // machine (see the source). Main thread, once.
    static void prepareApplication();

    KRWebEngineFactory();
    KRWebPane* create(QWidget* parent) override;
    bool isAvailable() const override { return mCanStart; }

private:
    bool mCanStart = false;
};
