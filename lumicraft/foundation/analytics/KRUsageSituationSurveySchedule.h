#pragma once

// When the analytics consent window is due after start-up. It is due on the first start (no version
// stored as shown), except when the installer recorded the user's consent: then consent is switched
// on and this version counts as shown. Later it is due again only while consent is off, at the
// first start of a newer three-character version than the one it was last shown for.
class KRUsageSituationSurveySchedule
{
public:
    // Main thread, once after the splash. May switch consent on (the installer's answer).
    static bool isDueAtStartup();
};
