#pragma once

#include "KRCustomTemplateEditorServices.h"

// The custom template editor of the program: each request shows a new custom template sheet on
// the main window and lets go of it once the sheet has answered. Main thread only.
class KRCustomTemplateWindowServices : public KRCustomTemplateEditorServices
{
public:
    void createNewTemplate(const Completion& didFinish) override;
    void editTemplateWithPath(const QString& path, const Completion& didFinish) override;
};
