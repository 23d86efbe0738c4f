#include "KRCustomTemplateWindowServices.h"

#include "KRApplicationShell.h"
#include "KRCustomTemplateWindowController.h"

namespace {

// The sheet's completion: the caller's, then the sheet is let go of once its handler has returned.
KRCustomTemplateWindowController::Completion finishing(KRCustomTemplateWindowController* sheet,
                                                       const KRCustomTemplateEditorServices::Completion& didFinish)
{
    return [sheet, didFinish](bool saved, const QString& fileName) {
        if (didFinish)
            didFinish(saved, fileName);
        sheet->deleteLater();
    };
}

// A new sheet, kept by the main window until it is let go of.
KRCustomTemplateWindowController* newSheet()
{
    return new KRCustomTemplateWindowController(KRApplicationShell::sharedManager().mainWindow());
}

}  // namespace

void KRCustomTemplateWindowServices::createNewTemplate(const Completion& didFinish)
{
    auto* sheet = newSheet();
    sheet->createNewTemplate(finishing(sheet, didFinish));
}

void KRCustomTemplateWindowServices::editTemplateWithPath(const QString& path, const Completion& didFinish)
{
    auto* sheet = newSheet();
    sheet->editTemplateWithPath(path, finishing(sheet, didFinish));
}
