#pragma once

#include <QString>

#include <functional>
#include <memory>

// What the design page asks of the custom template editor: make a new template or edit one. The
// program installs the custom template sheet here (KRCustomTemplateWindowServices); without it,
// Unavailable makes nothing. Main thread only.
class KRCustomTemplateEditorServices
{
public:
    // Called once: true with the saved template's file name, or false.
    using Completion = std::function<void(bool saved, const QString& fileName)>;

    virtual ~KRCustomTemplateEditorServices() = default;

    // The installed services; without them, Unavailable's answers (KRInstalledService logs the omission).
    static KRCustomTemplateEditorServices& shared();
    // Installs the services (null: none).
    static void install(std::shared_ptr<KRCustomTemplateEditorServices> services);

    virtual void createNewTemplate(const Completion& didFinish) = 0;
    virtual void editTemplateWithPath(const QString& path, const Completion& didFinish) = 0;

    // Without the editor: nothing is saved.
    class Unavailable;
};

class KRCustomTemplateEditorServices::Unavailable : public KRCustomTemplateEditorServices
{
public:
    void createNewTemplate(const Completion& didFinish) override
    {
        if (didFinish)
            didFinish(false, QString());
    }
    void editTemplateWithPath(const QString&, const Completion& didFinish) override { createNewTemplate(didFinish); }
};
