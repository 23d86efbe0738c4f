#pragma once

#include "KRProgramLinkServices.h"

// The program's links met in the purpose page's web area: a link in the program's scheme opens the
// design it names through the application manager, the user being able to go back. Main thread.
class KRProgramLinks : public KRProgramLinkServices
{
public:
    bool openProgramLink(const QUrl& address) override;
};
