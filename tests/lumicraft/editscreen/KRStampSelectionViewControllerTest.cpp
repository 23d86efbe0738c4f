/*
 * Checks the stamp inspector and the QR code images it makes. The first two tests call
 * KRQRCodeStamp directly, for the image file and for the length limit of texts. The others open
 * the inspector through the host, pick a tab by its index and watch the stamps, alerts and menu
 * state that result. The QR tab is taken to be the last in the strip, after those for the stamp
 * categories. An outside program, zbarimg, must be installed to read the images back.
 */
#include "KRStampSelectionViewController.h"

#include "EditScreenTestSupport.h"
#include "KRApplicationShellStandIn.h"
#include "KRBaseCollectionViewController.h"
#include "KRContentsObjectInfo.h"
#include "KRLocalization.h"
#include "KRObjectEditViewController.h"
#include "KRPath.h"
#include "KRQRCodeStamp.h"

#include <QPlainTextEdit>
#include <QProcess>
#include <QScopeGuard>
#include <QSet>
#include <QPushButton>
#include <QStandardPaths>

namespace {

class KRStampSelectionViewControllerTest : public EditScreenTest
{
protected:
    void SetUp() override
    {
        EditScreenTest::SetUp();
        host.setDelegate(&delegate);
    }

    KRStampSelectionViewController* open()
    {
        host.setEditViewType(KRInspectorType::stampSelection);
        // Queued work runs before the inspector is handed out. The result is null if the host
        // shows something else, so callers assert on it.
        runMainQueue();
        return dynamic_cast<KRStampSelectionViewController*>(host.inspector());
    }
    // Opens the QR tab, the last one.
    KRStampSelectionViewController* openQRTab()
    {
        KRStampSelectionViewController* stamps = open();
        if (stamps) {
            host.tabCollection()->selectItemAtIndex(int(host.tabCollection()->content().size()) - 1);
            runMainQueue();
        }
        return stamps;
    }
    // The text an independent reader finds in the image file.
    static QString decoded(const QString& path)
    {
        QProcess zbar;
        zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), path});
        // A failure comes back as text that cannot match the expected one, so the comparison fails
        // and prints the reason. The wait ends after 60 seconds.
        if (!zbar.waitForFinished(60000) || zbar.exitCode() != 0)
            return QStringLiteral("<zbarimg failed: %1>").arg(QString::fromLocal8Bit(zbar.readAllStandardError()));
        QString text = QString::fromUtf8(zbar.readAllStandardOutput());
        // zbarimg ends its output with a line break. Only that one is cut, so a break belonging to
        // the text itself would survive.
        if (text.endsWith(QLatin1Char('\n')))
            text.chop(1);
        return text;
    }

    KRObjectEditViewController host;
};

// Each of these characters lies outside the 16-bit range and takes two units in a QString, so
// emoji(150) has a size of 300.
QString emoji(int count)
{
    QString text;
    for (int i = 0; i < count; ++i)
        text += QString::fromUcs4(U"\U0001F600");
    return text;
}

}  // namespace

TEST_F(KRStampSelectionViewControllerTest, theQRImageGrowsWithTheTextAndReadsBack)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty()) << "zbar-tools is not installed";
    struct Case
    {
        QString text;
        int side;
    };
    // The 300 letters and the 150 emoji are both 300 units long and share the side 1250, while the
    // two short texts stay near 800. The Japanese line also proves that text beyond ASCII reads
    // back unchanged.
    const QList<Case> cases = {
        {QStringLiteral("Lumicraft!"), 815},
        {QString(300, QLatin1Char('q')), 1250},
        {emoji(150), 1250},
        {QStringLiteral("日本語のテキスト"), 812},
    };
    for (const Case& c : cases) {
        const QString path = KRQRCodeStamp::createQRImage(c.text);
        ASSERT_FALSE(path.isEmpty());
        // The temporary path is made canonical first, so a symbolic link in it does not spoil the
        // comparison.
        EXPECT_EQ(QFileInfo(path).absolutePath(), QFileInfo(KRPath::temporaryPath()).canonicalFilePath());
        EXPECT_TRUE(path.endsWith(QStringLiteral(".png")));
        const QImage image(path);
        EXPECT_EQ(image.size(), QSize(c.side, c.side)) << c.text.size();
        // The quiet zone is white, the modules 0.3 grey and nothing else.
        EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::white));
        QSet<QRgb> colors;
        // Every seventh pixel in both directions is enough: an image of side 815 gives 117 × 117
        // samples. The mask removes the alpha byte.
        for (int y = 0; y < image.height(); y += 7)
            for (int x = 0; x < image.width(); x += 7)
                colors.insert(image.pixel(x, y) & 0xffffff);
        // The set must match exactly, so a single blended pixel among the samples would fail the
        // test. The grey is computed through QColor to get the same rounding of 0.3 × 255.
        EXPECT_EQ(colors, (QSet<QRgb>{0xffffff, QColor::fromRgbF(0.3f, 0.3f, 0.3f).rgb() & 0xffffff})) << c.text.size();
        EXPECT_EQ(decoded(path), c.text);
    }
}

TEST_F(KRStampSelectionViewControllerTest, textsAreCutAt300UnitsWithoutSplittingACharacter)
{
    EXPECT_EQ(KRQRCodeStamp::limitedText(QString(400, QLatin1Char('a'))).size(), 300);
    // The first emoji fills units 300 and 301. A plain cut at 300 would keep half of it, so the
    // whole character goes and 299 letters remain.
    const QString cutInEmoji = QString(299, QLatin1Char('a')) + emoji(3);
    EXPECT_EQ(KRQRCodeStamp::limitedText(cutInEmoji), QString(299, QLatin1Char('a')));
    // Here the first emoji ends exactly at unit 300 and is kept.
    const QString emojiBeforeCut = QString(298, QLatin1Char('a')) + emoji(3);
    EXPECT_EQ(KRQRCodeStamp::limitedText(emojiBeforeCut), QString(298, QLatin1Char('a')) + emoji(1));
    EXPECT_EQ(KRQRCodeStamp::limitedText(emoji(150)), emoji(150));
}

TEST_F(KRStampSelectionViewControllerTest, pastingTooMuchKeeps300AndAlertsOnce)
{
    KRStampSelectionViewController* stamps = openQRTab();
    ASSERT_NE(stamps, nullptr);
    ASSERT_TRUE(stamps->qrStampGroupView()->isVisibleTo(stamps));
    EXPECT_FALSE(stamps->qrStampCreateButton()->isEnabled());
    // All 400 letters arrive in a single edit. Cutting them to 300 changes the text once more, and
    // that second change must not raise another alert.
    stamps->qrTextView()->insertPlainText(QString(400, QLatin1Char('x')));
    EXPECT_EQ(stamps->qrTextView()->toPlainText().size(), 300);
    ASSERT_EQ(settledAlertCount(), 1);
    EXPECT_EQ(alerts->shown.at(0).messageText, KRLocalizedString(QStringLiteral("alert_over_limit_string")));
    EXPECT_TRUE(stamps->qrStampCreateButton()->isEnabled());
}

TEST_F(KRStampSelectionViewControllerTest, creatingAddsOneStampAndEmptiesTheText)
{
    // The category provides a stamp tab besides the QR tab, which the end of this test goes back
    // to at index 0.
    addCategory(stampFolder(), QStringLiteral("stars"), 1);
    KRStampSelectionViewController* stamps = openQRTab();
    ASSERT_NE(stamps, nullptr);
    stamps->qrTextView()->setPlainText(QStringLiteral("https://example.org/"));
    stamps->qrStampCreateButton()->click();
    ASSERT_EQ(operations->stamps.size(), 1);
    const QString path = operations->stamps.at(0)->objectPath();
    EXPECT_EQ(QImage(path).size(), QSize(830, 830));
    // Emptying the text also disables the button again, so a second click cannot add the same
    // stamp.
    EXPECT_TRUE(stamps->qrTextView()->toPlainText().isEmpty());
    EXPECT_FALSE(stamps->qrStampCreateButton()->isEnabled());
    EXPECT_EQ(KREditTracker::tracker().qrStampCount(), 1u);
    EXPECT_TRUE(alerts->shown.isEmpty());

    // Back on a stamp tab the typed text is gone.
    stamps->qrTextView()->setPlainText(QStringLiteral("typed"));
    host.tabCollection()->selectItemAtIndex(0);
    EXPECT_TRUE(stamps->qrTextView()->toPlainText().isEmpty());
}

TEST_F(KRStampSelectionViewControllerTest, anUnwritableTemporaryFolderKeepsTheTextAndAlerts)
{
    // No private temporary root can be made: a file holds its name in the runtime folder and
    // stands where the cache and the temporary folder to fall back to should be.
    QFile blocker(folders.runtimeDir() + QStringLiteral("/varnel"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QByteArray savedCache = qgetenv("XDG_CACHE_HOME");
    const QByteArray savedTemporary = qgetenv("TMPDIR");
    // The guard stands before the variables are changed, so they are put back even when an
    // assertion leaves the test early.
    const auto restore = qScopeGuard([&] {
        qputenv("XDG_CACHE_HOME", savedCache);
        qputenv("TMPDIR", savedTemporary);
    });
    // Both variables now name a plain file, in which no folder can be created. This has to happen
    // before the click, which is when the image gets written.
    qputenv("XDG_CACHE_HOME", QFile::encodeName(blocker.fileName()));
    qputenv("TMPDIR", QFile::encodeName(blocker.fileName()));
    KRStampSelectionViewController* stamps = openQRTab();
    ASSERT_NE(stamps, nullptr);
    stamps->qrTextView()->setPlainText(QStringLiteral("keep me"));
    stamps->qrStampCreateButton()->click();
    // After the failure nothing may be added or counted. The text stays so that the user can try
    // again.
    EXPECT_TRUE(operations->stamps.isEmpty());
    EXPECT_EQ(stamps->qrTextView()->toPlainText(), QStringLiteral("keep me"));
    EXPECT_EQ(KREditTracker::tracker().qrStampCount(), 0u);
    ASSERT_EQ(settledAlertCount(), 1);
    EXPECT_EQ(alerts->shown.at(0).messageText, KRLocalizedString(QStringLiteral("alert_create_qr_failed")));
}

TEST_F(KRStampSelectionViewControllerTest, everyClickOnAStampAddsOne)
{
    addCategory(stampFolder(), QStringLiteral("hearts"), 2);
    KRStampSelectionViewController* stamps = open();
    ASSERT_NE(stamps, nullptr);
    ASSERT_EQ(stamps->itemList()->content().size(), 2);
    // The same item is selected three times in a row. Each time must add a stamp, even though the
    // item is already the selected one.
    for (int click = 0; click < 3; ++click)
        stamps->itemList()->selectItemAtIndex(1);
    ASSERT_EQ(operations->stamps.size(), 3);
    for (const auto& stamp : operations->stamps)
        EXPECT_EQ(stamp->fileName(), QStringLiteral("item1.png"));
}

TEST_F(KRStampSelectionViewControllerTest, menusOfferTheTextCommandsOnlyWhileTheQRTabIsShown)
{
    auto shell = std::make_shared<KRApplicationShellStandIn>();
    KRApplicationShell::install(shell);
    addCategory(stampFolder(), QStringLiteral("animals"), 1);
    open();
    EXPECT_FALSE(shell->isEditStringEnabled());
    // Counted here while the inspector is open, since the strip's content gives the index of the
    // last tab.
    const int qrTab = int(host.tabCollection()->content().size()) - 1;
    const struct
    {
        int tab;
        bool offered;
    } steps[] = {{qrTab, true}, {0, false}, {qrTab, true}};
    for (const auto& step : steps) {
        host.tabCollection()->selectItemAtIndex(step.tab);
        runMainQueue();
        EXPECT_EQ(shell->isEditStringEnabled(), step.offered) << step.tab;
    }
    // Closed while the QR tab is shown: the commands go with it.
    host.setEditViewType(KRInspectorType::none);
    runMainQueue();
    EXPECT_FALSE(shell->isEditStringEnabled());
    KRApplicationShell::install(nullptr);
}
