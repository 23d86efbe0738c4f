// The program on a private session bus: a second start hands its link or photo over and ends (a
// photo or a link waits for an open dialog; photos of starts at the same instant are all chosen),
// the tool's clip is heard only from the owner of the tool's name, and the tool gets its answer.

#include "AppDelegate.h"
#include "KRApplicationManager.h"
#include "KRClipHandOff.h"
#include "KRInstanceChannel.h"
#include "KRMainViewController.h"
#include "KRMainWindow.h"
#include "KRNavigationManager.h"
#include "KRImageData.h"
#include "KRPhotoManager.h"
#include "PrivateSessionBus.h"
#include "SecondStart.h"
#include "TestPages.h"
#include "WaitFor.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDialog>
#include <QDir>
#include <QImage>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTimer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// Valid only between SetUpTestSuite and TearDownTestSuite, since it dereferences the pointer those
// two fill and reset. BusPeer reads the address from here, so a peer can't be made outside a
// running suite.
PrivateSessionBus& privateBus()
{
    return *suiteSessionBus();
}

// A small picture of one colour at the path.
QString savedPicture(const QString& path, Qt::GlobalColor colour)
{
    // Saved as PNG by its callers, which is lossless, so a test can recognise the picture later by
    // the colour of a single pixel.
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(colour);
    // A failed save gives a null string instead of the path.
    return picture.save(path) ? path : QString();
}

// Keeps the order of the selection, so a test can check which photo was chosen first as well as
// which ones were.
QStringList chosenPhotos()
{
    QStringList paths;
    for (const auto& image : KRPhotoManager::sharedManager().selectedImages())
        paths.append(image->imagePath());
    return paths;
}

// Another party on the bus: the quick-print tool when it owns the tool's name, a stranger otherwise.
class BusPeer : public QObject
{
    Q_OBJECT
public:
    // Opens a connection of its own under the given name, so the bus sees a party apart from the
    // program under test. Qt hands back the existing connection when a name is already in use, so
    // peers alive at the same time need different names.
    BusPeer(const QString& name, bool ownsToolName)
        : connection(QDBusConnection::connectToBus(privateBus().address, name))
    {
        // The only difference between tool and stranger: both send and listen in the same way, but
        // just one owns the name.
        if (ownsToolName)
            connection.interface()->registerService(QLatin1String(KRClipHandOff::kToolService));
        // The empty path accepts the signal from any object of the application's service. The
        // string-based SLOT needs the moc data, hence Q_OBJECT and the .moc include at the end.
        connection.connect(QLatin1String(KRClipHandOff::kApplicationService), QString(),
                           QLatin1String(KRClipHandOff::kInterface), QLatin1String(KRClipHandOff::kDidFinishLoadSignal), this,
                           SLOT(didFinishLoad()));
    }
    // Drops Qt's named reference; the member's own goes right after. Once the connection closes
    // the bus frees the tool's name, which the next test's tool needs to be able to claim.
    ~BusPeer() override { QDBusConnection::disconnectFromBus(connection.name()); }

    void sendClip(const QString& path, const QString& label)
    {
        // A broadcast signal without a destination. It says nothing about ownership itself, so a
        // receiver can tell the tool from a stranger only by the sender.
        QDBusMessage clip
            = QDBusMessage::createSignal(QLatin1String(KRClipHandOff::kToolPath), QLatin1String(KRClipHandOff::kInterface),
                                         QLatin1String(KRClipHandOff::kClipImageSignal));
        // Path and label travel as one map argument, not as two strings.
        clip << QVariantMap{{QLatin1String(KRClipHandOff::kImagePathKey), path},
                            {QLatin1String(KRClipHandOff::kClipLabelKey), label}};
        connection.send(clip);
    }

    QDBusConnection connection;
    // Counts the application's finished signals. It rises only while events are being processed,
    // so tests wait for it.
    int answers = 0;

public slots:
    void didFinishLoad() { ++answers; }
};

// All tests share one private bus and one owning channel, while windows, delegates and peers are
// made anew in each test. Because the channel outlives every test, a listener that captures a
// test's locals has to be disconnected before that test returns.
class KRInstanceChannelTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { suiteSessionBus() = std::make_unique<PrivateSessionBus>(); }
    static void TearDownTestSuite()
    {
        // The channel goes first, while the bus it was claimed on is still running.
        firstChannel().reset();
        suiteSessionBus().reset();
    }
    void SetUp() override
    {
        ASSERT_FALSE(privateBus().address.isEmpty()) << "no dbus-daemon";
        // Runs before each test on the same channel, so from the second test on it also checks
        // that claiming again with no requests still answers Owner.
        ASSERT_EQ(channel().claim({}), KRInstanceChannel::Owner);
    }
    // The first instance's channel, for the whole run.
    static std::unique_ptr<KRInstanceChannel>& firstChannel()
    {
        static std::unique_ptr<KRInstanceChannel> first;
        return first;
    }
    static KRInstanceChannel& channel()
    {
        // Made on first use rather than at static initialisation, so that it comes into being only
        // after SetUpTestSuite has started the bus.
        if (!firstChannel())
            firstChannel() = std::make_unique<KRInstanceChannel>();
        return *firstChannel();
    }
    // The shell's managers as the program installs them, with no photo chosen.
    static void installShell()
    {
        registerTestPages();
        KRApplicationManager::installShared();
        KRNavigationManager::installShared();
        KRPhotoManager::installShared();
        // The photo tests compare the whole selection, so it has to start out empty.
        KRPhotoManager::sharedManager().removeAllSelectedImage();
    }
    // Starts the real program with the requests: a second start, which hands them to this program's
    // delegate and ends. Waits for both; the delegate has the requests when this returns.
    static void handOverFromASecondStart(AppDelegate& app, const QStringList& requests)
    {
        // Connected before the counter on purpose: Qt calls slots in the order of connection, so
        // once handedOver is 1 the delegate has already been given the requests.
        const auto delivering = QObject::connect(&channel(), &KRInstanceChannel::openRequested, &app, &AppDelegate::openRequests);
        int handedOver = 0;
        const auto counting = QObject::connect(&channel(), &KRInstanceChannel::openRequested, [&] { ++handedOver; });
        QTemporaryDir runtime;
        QProcess second;
        startSecondCopy(second, QStringLiteral(LUMICRAFT_PROGRAM), requests, runtime.path());
        // The process may end before or after its requests arrive here, so both are awaited. The
        // count must be exactly 1: all requests of one start come in a single signal.
        EXPECT_TRUE(waitFor([&] { return second.state() == QProcess::NotRunning && handedOver == 1; }, -1));
        EXPECT_EQ(second.exitCode(), 0);
        // The counting lambda holds a reference to a local and has no context object, so it would
        // otherwise stay connected to the long-lived channel after this returns.
        QObject::disconnect(counting);
        QObject::disconnect(delivering);
    }
    // Processes events for the full time. Meant for checks that something does not happen, where
    // there is no condition to wait for.
    static void spin(int milliseconds)
    {
        QEventLoop loop;
        QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
        loop.exec();
    }
};

TEST_F(KRInstanceChannelTest, argumentsGiveLinksAndAbsolutePathsButNoOptionsOrClipArguments)
{
    // The program's own path, the options, and the path and label after --clipprint give nothing.
    // An option does not swallow the argument after it: photo.png follows -platform and still
    // counts, resolved against the given folder to /home/me/Pictures/photo.png. The link and the
    // file URL pass unchanged.
    const QStringList arguments = {"/usr/bin/Lumicraft",
                                   "lumicraft://1/select?TCA=LA_PHOTO",
                                   "-platform",
                                   "photo.png",
                                   "file:///tmp/a.lcpx",
                                   "--lumicrafttool",
                                   "--clipprint",
                                   "/tmp/c.png",
                                   "Block"};
    EXPECT_EQ(KRInstanceChannel::requestsInArguments(arguments, "/home/me/Pictures"),
              QStringList({"lumicraft://1/select?TCA=LA_PHOTO", "/home/me/Pictures/photo.png", "file:///tmp/a.lcpx"}));
    EXPECT_TRUE(KRInstanceChannel::requestsInArguments({"/usr/bin/Lumicraft"}, "/").isEmpty());
}

TEST_F(KRInstanceChannelTest, aSecondStartHandsItsLinkToTheRunningProgramAndEnds)
{
    QList<QStringList> forwarded;
    const auto listening = QObject::connect(&channel(), &KRInstanceChannel::openRequested,
                                            [&](const QStringList& requests) { forwarded.append(requests); });
    QTemporaryDir runtime;
    QProcess second;
    startSecondCopy(second, QStringLiteral(LUMICRAFT_PROGRAM), {QStringLiteral("lumicraft://1/select?TCA=LA_PHOTO")},
                    runtime.path());
    ASSERT_TRUE(waitFor([&] { return second.state() == QProcess::NotRunning; }, 20000));
    // Checked before the exit code, which means something only after a normal exit.
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    // The end of the process does not prove that the signal has been delivered here, so it gets a
    // wait of its own.
    ASSERT_TRUE(waitFor([&] { return !forwarded.isEmpty(); }, 5000));
    EXPECT_EQ(forwarded.first(), QStringList({"lumicraft://1/select?TCA=LA_PHOTO"}));
    QObject::disconnect(listening);
}

TEST_F(KRInstanceChannelTest, aPhotoOfASecondStartWaitsForAnOpenDialogAndIsThenChosen)
{
    installShell();
    KRMainWindow window;
    AppDelegate app(&window, {"/usr/bin/Lumicraft"});
    app.showMainWindow();
    QTemporaryDir folder;
    const QString photo = folder.filePath("handed.png");
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    ASSERT_TRUE(picture.save(photo));
    QDialog dialog(&window);
    dialog.setWindowModality(Qt::ApplicationModal);
    // Shown with show() and not exec(), so the dialog is open while the test goes on.
    dialog.show();
    handOverFromASecondStart(app, {photo});
    // Gives work already queued its chance to run, so that an empty selection means the photo is
    // being held back and is not merely late.
    QCoreApplication::processEvents();
    EXPECT_TRUE(KRPhotoManager::sharedManager().selectedImages().isEmpty());

    dialog.accept();
    EXPECT_TRUE(waitFor(
        [] {
            const auto chosen = KRPhotoManager::sharedManager().selectedImages();
            // The size is tested first because first() must not be called on an empty list.
            return chosen.size() == 1 && chosen.first()->imagePath().endsWith("handed.png");
        },
        -1));
    // The installed shell is global, so it is taken out before the window and delegate of this
    // test are destroyed.
    KRApplicationShell::install(nullptr);
}

TEST_F(KRInstanceChannelTest, photosOfAStartAndOfAnotherAtTheSameInstantAreAllChosenWhenTheWindowShows)
{
    installShell();
    QTemporaryDir folder;
    const QString mine = savedPicture(folder.filePath("mine.png"), Qt::darkRed);
    const QString theirs = savedPicture(folder.filePath("theirs.png"), Qt::darkBlue);
    // This start took the bus name and is still starting up (its window not yet shown) when the
    // other one hands its photo over.
    KRMainWindow window;
    AppDelegate app(&window, {"/usr/bin/Lumicraft", mine});
    // Comes before showMainWindow, so the request has to be kept until there is a window. The
    // other start's photo is then added to the waiting one instead of replacing it.
    app.openRequests({mine});
    handOverFromASecondStart(app, {theirs});

    app.showMainWindow();
    EXPECT_EQ(app.launchType(), KRLaunchType::externalApp);
    // Order of arrival is kept: this start's photo, then the one handed over.
    EXPECT_EQ(chosenPhotos(), QStringList({mine, theirs}));
    KRApplicationShell::install(nullptr);
}

TEST_F(KRInstanceChannelTest, photosOfASecondStartThatArriveOnceTheWindowShowsJoinThoseOfTheStart)
{
    installShell();
    QTemporaryDir folder;
    const QString mine = savedPicture(folder.filePath("mine.png"), Qt::darkRed);
    const QString theirs = savedPicture(folder.filePath("theirs.png"), Qt::darkBlue);
    // The other start was made during this one's splash; its photo arrives once the window shows,
    // on the top page with this start's photo chosen.
    KRMainWindow window;
    AppDelegate app(&window, {"/usr/bin/Lumicraft", mine});
    app.openRequests({mine});
    app.showMainWindow();
    // The same steps as in the test above, except that the window is already shown. The late photo
    // must be added to the selection, not start a new one.
    handOverFromASecondStart(app, {theirs});
    QCoreApplication::processEvents();
    EXPECT_EQ(chosenPhotos(), QStringList({mine, theirs}));
    KRApplicationShell::install(nullptr);
}

TEST_F(KRInstanceChannelTest, aFileUrlOfANameThatIsNotUtf8HandedOverIsChosen)
{
    installShell();
    QTemporaryDir folder;
    // "Café.png" in Latin-1, as a file manager hands it on: a file URL with the byte percent-encoded.
    const QByteArray picture = QFile::encodeName(savedPicture(folder.filePath("made.png"), Qt::darkCyan));
    // The byte E9 followed by a full stop is not valid UTF-8, so this name would not survive a
    // plain conversion to QString and back.
    const QByteArray latin1 = QFile::encodeName(folder.path()) + "/Caf\xE9.png";
    // The C function takes the raw bytes; Qt's file calls would need the name as a QString.
    ASSERT_EQ(::rename(picture.constData(), latin1.constData()), 0);
    // Slashes are left alone and E9 becomes %E9, so the URL ends in /Caf%E9.png. It is then pure
    // ASCII, and fromLatin1 loses nothing.
    const QString url = QStringLiteral("file://") + QString::fromLatin1(latin1.toPercentEncoding("/"));
    KRMainWindow window;
    AppDelegate app(&window, {"/usr/bin/Lumicraft"});
    app.showMainWindow();

    handOverFromASecondStart(app, {url});
    QCoreApplication::processEvents();
    const QStringList chosen = chosenPhotos();
    ASSERT_EQ(chosen.size(), 1);
    // Opens the chosen path and looks at the colour instead of comparing names: whatever form the
    // path has taken, it must lead to the picture made above.
    EXPECT_EQ(QImage(chosen.first()).pixelColor(0, 0), QColor(Qt::darkCyan));
    KRApplicationShell::install(nullptr);
}

TEST_F(KRInstanceChannelTest, aLinkOfASecondStartWaitsForAnOpenDialogAndIsThenFollowed)
{
    registerTestPages();
    KRApplicationManager::installShared();
    KRNavigationManager::installShared();
    KRPhotoManager::installShared();
    KRMainWindow window;
    AppDelegate app(&window, {"/usr/bin/Lumicraft"});
    app.showMainWindow();
    KRMainViewController* main = KRApplicationManager::sharedManager().mainViewController();
    // Leaves page 1, the link's target, so that following the link shows as a change from page 2
    // to page 1.
    main->goDesignSelectionPage();
    const auto shownPage = [main] { return main->currentPageViewController()->page(); };
    ASSERT_EQ(shownPage(), 2u);
    // A modal window of the program, which reports its modal state to the shell as its windows do.
    KRApplicationShell& shell = KRApplicationManager::sharedManager();
    QDialog dialog(&window);
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    shell.changeModalStatus(KRApplicationShell::ModalStatusModalWindow);
    handOverFromASecondStart(app, {QStringLiteral("lumicraft://1/top")});
    QCoreApplication::processEvents();
    EXPECT_EQ(shownPage(), 2u);

    dialog.accept();
    // Reported after the dialog has closed. The shell looks at the windows still open when told
    // None, and stays modal if it finds one.
    shell.changeModalStatus(KRApplicationShell::ModalStatusNone);
    EXPECT_TRUE(waitFor([&] { return shownPage() == 1u; }, -1));
    KRApplicationShell::install(nullptr);
}

TEST_F(KRInstanceChannelTest, aPlainSecondStartHandsOverNothingAndGoesOnToItsStartUp)
{
    QList<QStringList> forwarded;
    const auto listening = QObject::connect(&channel(), &KRInstanceChannel::openRequested,
                                            [&](const QStringList& requests) { forwarded.append(requests); });
    // Stands in for another process: with a connection of its own, the second channel is a
    // different party on the bus from the owner.
    BusPeer secondStart(QStringLiteral("second-start"), false);
    KRInstanceChannel second;
    EXPECT_EQ(second.claim({}, secondStart.connection), KRInstanceChannel::AlreadyRunning);
    EXPECT_EQ(second.claim({"/tmp/a.png"}, secondStart.connection), KRInstanceChannel::Forwarded);
    ASSERT_TRUE(waitFor([&] { return !forwarded.isEmpty(); }));
    // Compares the whole list, which also proves that the claim without requests sent nothing;
    // otherwise an empty entry would come first.
    EXPECT_EQ(forwarded, QList<QStringList>({{"/tmp/a.png"}}));
    QObject::disconnect(listening);
}

TEST_F(KRInstanceChannelTest, aClipIsHeardOnlyFromTheOwnerOfTheToolsName)
{
    QList<QStringList> clips;
    const auto listening
        = QObject::connect(&channel(), &KRInstanceChannel::clipImageReceived, [&](const QString& path, const QString& label) {
              clips.append({path, label});
          });
    BusPeer stranger(QStringLiteral("stranger"), false);
    stranger.sendClip(QStringLiteral("/tmp/stranger.png"), QStringLiteral("Full"));
    // Silence can't be waited for, so the clip gets 300 ms in which it could wrongly arrive.
    spin(300);
    EXPECT_TRUE(clips.isEmpty());

    BusPeer tool(QStringLiteral("tool"), true);
    ASSERT_TRUE(waitFor([] {
        return QDBusConnection::sessionBus().interface()->isServiceRegistered(QLatin1String(KRClipHandOff::kToolService));
    }));
    // That the bus knows the name doesn't mean this process has dealt with the change of owner
    // yet, so events run a little longer before the clip is sent.
    spin(100);
    tool.sendClip(QStringLiteral("/tmp/clip.png"), QStringLiteral("Block"));
    ASSERT_TRUE(waitFor([&] { return !clips.isEmpty(); }, 5000));
    EXPECT_EQ(clips.first(), QStringList({"/tmp/clip.png", "Block"}));
    // The stranger tries again now that the name has an owner: a tool being present must not open
    // the way for other senders.
    stranger.sendClip(QStringLiteral("/tmp/stranger.png"), QStringLiteral("Full"));
    spin(300);
    EXPECT_EQ(clips.size(), 1);
    QObject::disconnect(listening);
}

TEST_F(KRInstanceChannelTest, aClipThatIsNoImageIsAnsweredAtOnce)
{
    registerTestPages();
    KRApplicationManager::installShared();
    KRNavigationManager::installShared();
    KRPhotoManager::installShared();
    QTemporaryDir folder;
    const QString text = folder.filePath("notes.txt");
    // Only creates the file. It stays empty, so there is no image to read although the path is
    // absolute and exists.
    QFile(text).open(QIODevice::WriteOnly);
    KRMainWindow window;
    AppDelegate app(&window, {"/usr/bin/Lumicraft"});
    app.showMainWindow();
    BusPeer tool(QStringLiteral("tool-answers"), true);
    spin(100);
    // Called directly, without the channel; only the answers cross the bus. Both refusals, a file
    // that is no image and a relative path, must be answered, which makes two.
    app.receiveClipImage(text, QStringLiteral("Block"));
    app.receiveClipImage(QStringLiteral("relative.png"), QStringLiteral("Block"));
    EXPECT_TRUE(waitFor([&] { return tool.answers == 2; }, 5000));
    // Neither clip moved the program off its top page.
    EXPECT_EQ(KRApplicationManager::sharedManager().mainViewController()->currentPageViewController()->page(), 1u);
    KRApplicationShell::install(nullptr);
}

}  // namespace

#include "KRInstanceChannelTest.moc"
