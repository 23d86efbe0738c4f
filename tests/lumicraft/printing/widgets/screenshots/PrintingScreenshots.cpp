// Writes pictures of the print progress sheet (sending and complete) and of the ID-card duplex
// guide in both orientations, for people to look at: "<folder>/print-progress-*.png" and
// "<folder>/card-duplex-guide-*.png".
#include "KRApplicationShell.h"
#include "KRApplicationShellStandIn.h"
#include "widgets/KRCardDuplexGuideViewController.h"
#include "widgets/KRPrintIndicatorWindow.h"

#include <QApplication>
#include <QDialog>
#include <QDir>

#include <cstdio>

namespace {

void settle()
{
    for (int turn = 0; turn < 5; ++turn)
        QCoreApplication::processEvents();
}

bool save(QWidget& widget, const QString& path)
{
    widget.show();
    settle();
    const bool saved = widget.grab().save(path);
    std::printf("%s %s\n", saved ? "wrote" : "could not write", qPrintable(path));
    return saved;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots"));
    KRApplicationShell::install(std::make_shared<KRApplicationShellStandIn>());
    bool ok = true;

    KRPrintIndicatorWindow sheet({});
    sheet.setIndicatorVaue(66);
    settle();
    ok &= save(*sheet.window(), folder.filePath("print-progress-sending.png"));
    sheet.indicatorFinish();
    settle();
    ok &= save(*sheet.window(), folder.filePath("print-progress-complete.png"));

    for (unsigned orientation : {0u, 1u}) {
        KRCardDuplexGuideViewController guide(orientation);
        guide.resize(guide.sizeHint().expandedTo(QSize(380, 320)));
        ok &= save(guide,
                   folder.filePath(orientation == 0 ? "card-duplex-guide-vertical.png" : "card-duplex-guide-horizontal.png"));
    }
    KRApplicationShell::install(nullptr);
    return ok ? 0 : 1;
}
