#pragma once

class KRAnalytics4Manager;
class KREditDataManager;
class KREditTracker;
class KRErrorUtils;
class KRImageEffectManager;
class KRObjectOperation;
class KRPageDataManager;
class KRPhotoManager;
class KRPrinterManager;
class KRStandardEditOperation;
class KRUndoRedoManager;

// The managers the edit page and its collaborators work with, handed to each of them rather than
// looked up where used. Each lives as long as the process; installed services (the shell,
// navigation, the address book and the selection windows) are asked for at the time of use, as
// tests and start-up replace them.
struct KREditPageManagers
{
    KREditDataManager& session;
    KRPageDataManager& pages;
    KRObjectOperation& objects;
    KRUndoRedoManager& undo;
    KRStandardEditOperation& standardEdit;
    KRPrinterManager& printers;
    KRPhotoManager& photos;
    KRImageEffectManager& imageEffects;
    KRErrorUtils& errors;
    KREditTracker& tracker;
    KRAnalytics4Manager& analytics;

    // The one set of the process, which the edit page works with unless it is handed another.
    static KREditPageManagers shared();
};
