// The address book's sheets of a postcard address side as the main program installs them, over a
// book in the test's own folder.

#include "ShellFixture.h"

#include "KRAddressSheetServices.h"
#include "KREditPageServices.h"
#include "WaitFor.h"

#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

namespace {

class AddressSheetsTest : public ShellFixture
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(data.isValid());
        qputenv("XDG_DATA_HOME", data.path().toUtf8());
        ShellFixture::SetUp();
        KREditPageServices::install();
    }
    void TearDown() override
    {
        KRAddressSheetServices::install(nullptr);
        ShellFixture::TearDown();
    }

    // The address list shown on the main window; none when no list is shown.
    QDialog* shownList() const
    {
        for (QDialog* dialog : window->findChildren<QDialog*>(QStringLiteral("KRAddressListWindowController"))) {
            if (dialog->isVisible())
                return dialog;
        }
        return nullptr;
    }

    QTemporaryDir data;
};

TEST_F(AddressSheetsTest, aListReopenedInTheTurnTheLastOneClosedStillEndsTheOneThatClosed)
{
    KRAddressSheetServices& sheets = KRAddressSheetServices::shared();
    QList<int> ended;
    sheets.showAddressList([&](bool) { ended.append(1); });
    const QPointer<QDialog> first = shownList();
    ASSERT_NE(first, nullptr);

    // Print ends the list; another opens before the main loop's next turn.
    QTimer::singleShot(0, [&] {
        first->findChild<QPushButton*>(QStringLiteral("printButton"))->click();
        sheets.showAddressList([&](bool) { ended.append(2); });
    });
    ASSERT_TRUE(waitFor([&] { return first.isNull() && !ended.isEmpty(); }));
    EXPECT_EQ(ended, QList<int>{1});
    QDialog* second = shownList();
    ASSERT_NE(second, nullptr);
    second->findChild<QPushButton*>(QStringLiteral("printButton"))->click();
    ASSERT_TRUE(waitFor([&] { return ended.size() == 2; }));
    EXPECT_EQ(ended, (QList<int>{1, 2}));
}

}  // namespace
