// The alert window on the screen it opens on: whatever its texts, it fits with its buttons, and a
// path too long to be shown is shortened in its text and whole in the details.

#include "KRAlertDialog.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

#include <gtest/gtest.h>

namespace {

// A path of that many characters, in folders of 200.
QString longPath(qsizetype length)
{
    QString path;
    while (path.size() < length)
        path += QLatin1Char('/') + QString(std::min<qsizetype>(199, length - path.size() - 1), QLatin1Char('d'));
    return path;
}

// Whether the widget lies wholly within the rectangle (global coordinates).
bool liesWithin(const QWidget& widget, const QRect& area)
{
    return area.contains(QRect(widget.mapToGlobal(QPoint(0, 0)), widget.size()));
}

TEST(KRAlertDialog, anAlertFitsTheScreenWithItsButtonWhateverItsTexts)
{
    const QString path = longPath(5000);
    QStringList lines;
    for (int line = 1; line <= 300; ++line)
        lines.append(QStringLiteral("photo-%1.jpg could not be read.").arg(line));
    const struct
    {
        const char* what;
        QString informativeText;
        bool detailed;  // a word was shortened: the texts whole are in the details
    } rows[] = {
        {"a path of 5,000 characters", QStringLiteral("“%1”: File name too long.").arg(path), true},
        {"300 lines", lines.join(QLatin1Char('\n')), false},
        {"a short text", QStringLiteral("“/tmp/a.png”: Permission denied."), false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        KRAlert alert;
        alert.messageText = QStringLiteral("Lumicraft cannot start: its lock file cannot be opened or locked.");
        alert.informativeText = row.informativeText;
        alert.style = KRAlert::StyleCritical;
        KRAlertDialog dialog(alert);
        dialog.show();
        const QRect screen = dialog.screen()->availableGeometry();
        EXPECT_TRUE(screen.contains(dialog.frameGeometry()))
            << dialog.frameGeometry().height() << " px high on a screen of " << screen.height() << " px";
        const auto* button = dialog.findChild<QPushButton*>();
        ASSERT_TRUE(button);
        EXPECT_TRUE(button->isVisible());
        EXPECT_TRUE(liesWithin(*button, screen));
        ASSERT_EQ(dialog.detailsBox() != nullptr, row.detailed);
        if (row.detailed) {
            EXPECT_TRUE(dialog.detailsBox()->toPlainText().contains(path));
            EXPECT_TRUE(liesWithin(*dialog.detailsBox(), screen));
        }
        dialog.hide();
    }
}

}  // namespace
