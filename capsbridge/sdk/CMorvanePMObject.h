#pragma once

// Holds one print-session object (session, page format, settings or paper) with a reference of
// its own, and turns each call into an integer status (0 or -50).
//
// An object from a call that creates or copies it is attached as it is (the wrapper takes over
// that reference); one from a call that only gets it is attached with a retain.
class CMorvanePMObject
{
public:
    CMorvanePMObject() = default;
    CMorvanePMObject(void* object, bool isRetain) { attach(object, isRetain); }
    virtual ~CMorvanePMObject() { releasePMObject(); }
    CMorvanePMObject(const CMorvanePMObject&) = delete;
    CMorvanePMObject& operator=(const CMorvanePMObject&) = delete;

    // Releases the object held, holds the given one and retains it when asked.
    void attach(void* object, bool isRetain);
    // Hands back the object held without releasing it; holds none afterwards.
    void* detach();
    int retainPMObject();
    int releasePMObject();
    bool isValid() const { return mPMObject != nullptr; }
    void* pmObject() const { return mPMObject; }

private:
    void* mPMObject = nullptr;
};
