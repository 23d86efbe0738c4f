#pragma once

#include <memory>

// An error of loading a design, identified by one code.
class KRError
{
public:
    static constexpr int imageReadFailed = 10000;       // unreadable image, or a PDF that may not be printed
    static constexpr int templatePhotoMissing = 10001;  // a photo named by a template or project is missing

    explicit KRError(int code)
        : mCode(code)
    {
    }
    static std::shared_ptr<KRError> errorWithCode(int code) { return std::make_shared<KRError>(code); }

    int code() const { return mCode; }
    void setCode(int code) { mCode = code; }

private:
    int mCode;
};
