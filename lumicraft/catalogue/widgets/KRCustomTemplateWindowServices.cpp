#include "KRCustomTemplateWindowServices.h"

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

}  // namespace

void KRCustomTemplateWindowServices::createNewTemplate(const Completion& didFinish)
{
    auto* sheet = new KRCustomTemplateWindowController;
    sheet->createNewTemplate(finishing(sheet, didFinish));
}

void KRCustomTemplateWindowServices::editTemplateWithPath(const QString& path, const Completion& didFinish)
{
    auto* sheet = new KRCustomTemplateWindowController;
    sheet->editTemplateWithPath(path, finishing(sheet, didFinish));
}
