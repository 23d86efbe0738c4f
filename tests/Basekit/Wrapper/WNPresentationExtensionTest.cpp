/*
 * Checks what the user is shown: the answer of an alert to each of its two buttons, the brand
 * colour and the markup of links. The alert waits for a click, so pressWhenShown() has to be
 * called before it opens.
 */
#include "WNAlertExtension.h"
#include "WNColorExtension.h"
#include "WNHyperlinkExtension.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Presses the button with the given title of the alert that is about to open.
void pressWhenShown(const QString& title)
{
    // The timer fires once an event loop runs, which here is the alert's own. The title is
    // captured by value because the lambda outlives this call.
    QTimer::singleShot(0, [title] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(window))
                for (QAbstractButton* button : box->buttons())
                    if (button->text() == title)
                        button->click();
    });
}

}  // namespace

TEST(WNAlertExtension, answersOneForTheDefaultButtonAndZeroForTheOther)
{
    for (const auto& [title, expected] : {std::pair{"Go", 1}, std::pair{"Stop", 0}}) {
        // Neither button answers -1, so a block that never ran is noticed.
        int answer = -1;
        pressWhenShown(QString::fromLatin1(title));
        WNAlertExtension::alertWithMessageText("Message", "100% <b>done</b> %@", "Go", "Stop",
                                               [&](int value) { answer = value; });
        EXPECT_EQ(answer, expected) << title;
    }
}

TEST(WNPresentationExtension, brandColourAndLinkTexts)
{
    const QColor brand = WNColorExtension::varnelColor();
    EXPECT_EQ(brand.red(), 16);
    EXPECT_EQ(brand.green(), 33);
    EXPECT_EQ(brand.blue(), 139);
    EXPECT_EQ(brand.alpha(), 255);

    QLabel label;
    WNHyperlinkExtension::setHyperlinkWithString(label, "Help & <support>", QUrl("https://example.com/a?b=1&c=2"));
    // The "&" of the address must be escaped inside the attribute, just like the characters of the
    // visible text.
    EXPECT_TRUE(label.text().contains("href=\"https://example.com/a?b=1&amp;c=2\""));
    EXPECT_TRUE(label.text().contains(">Help &amp; &lt;support&gt;</a>"));
    EXPECT_FALSE(WNHyperlinkExtension::hyperlinkFromString("x", std::nullopt).contains("href"));
}
