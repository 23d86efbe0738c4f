#pragma once

#include <plist/plist.h>

#include <string>

// One loaded property list, owned.
class CQORAPPreference
{
public:
    CQORAPPreference() = default;
    virtual ~CQORAPPreference();
    CQORAPPreference(const CQORAPPreference&) = delete;
    CQORAPPreference& operator=(const CQORAPPreference&) = delete;

    // Reads the file and keeps its root in place of the one kept before; 0 or -50.
    int loadPreference(const std::string& path);
    // The kept root; null until loaded.
    plist_t preferenceData() const { return mPreferenceDataP; }
    plist_type preferenceDataClass() const;

private:
    plist_t mPreferenceDataP = nullptr;
};
