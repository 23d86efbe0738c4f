#pragma once

#include <QString>

#include <memory>

class KRTemplateInfo;
class ViewNode;

// The pages a test print shows and prints, as the edit page hands them over: the current page, or
// both card pages of an ID-card duplex design, with their outline drawing already set. Main thread.
class KRTestPrintPages
{
public:
    virtual ~KRTestPrintPages() = default;

    virtual int pageCount() const = 0;
    // The page's test-print view at scale 1.0, in print units; none when it cannot be made.
    virtual std::shared_ptr<ViewNode> testPrintView(int index) = 0;
    virtual std::shared_ptr<KRTemplateInfo> pageTemplate(int index) = 0;
    // The edit session's print job name.
    virtual QString printJobName() const = 0;
};
