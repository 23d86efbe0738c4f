/*
 * Runs the SDK bindings against a small substitute library and checks what they load, pass on and
 * return. FakeSdk opens the same file as the binding under test, so both work on one loaded image:
 * settings made through FakeSdk change what the binding is told, and the counters show which calls
 * reached the library. Settings that go into the printer type must be made before the printer is
 * specified.
 */
#include "sdk/CQorFuncAirPrint.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <dlfcn.h>
#include <gtest/gtest.h>

namespace {

// The test SDK library as the binding loads it, to steer it and read its call counters.
class FakeSdk
{
public:
    explicit FakeSdk(const QString& path = QStringLiteral(FAKE_QOR_SDK))
        : mPath(QFileInfo(path).canonicalFilePath())
        , mHandle(dlopen(mPath.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL))
    {
        // The library's variables live as long as it stays loaded, so settings left by an earlier
        // test are put back: no disc source, nothing refused, extended writes succeeding. The call
        // counters are not reset.
        call<void (*)(int64_t)>("FakeQorSdk_SetDiscSource")(0);
        call<void (*)(int64_t, int64_t)>("FakeQorSdk_Refuse")(-1, -1);
        call<void (*)(int64_t)>("FakeQorSdk_FailExtendedWrites")(0);
    }
    // Library handles are counted, so this drops one reference, and an image opened elsewhere too
    // stays loaded.
    ~FakeSdk() { dlclose(mHandle); }

    template<typename Function>
    Function call(const char* name) const
    {
        // Nothing checks the cast: the type the caller names must match the exported C function
        // exactly, including the int64_t arguments.
        return reinterpret_cast<Function>(dlsym(mHandle, name));
    }
    int count(const char* name) const { return call<int (*)()>(name)(); }
    QString path() const { return mPath; }

private:
    QString mPath;
    void* mHandle;
};

int64_t specify(CQorFunc& binding, QOR_PRINTERTYPE* type)
{
    // The array has the full size the SDK's signature names, and the characters after the name are
    // zero.
    char queue[QOR_QUEUE_NAME_SIZE] = "Varnel_KM30";
    return binding.PrinterSpecifies(type, queue);
}

}  // namespace

TEST(CQorFunc, missingLibraryFailsEveryCallAndIsTriedAgainOnTheNextCall)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("libQorCommon.so");
    CQorFunc binding(path);
    QOR_RANGEINF range{};
    EXPECT_EQ(binding.GetRange(&range), CQorFunc::kNativeNotLoadable);
    EXPECT_EQ(binding.SetToDriver(), CQorFunc::kNativeNotLoadable);
    EXPECT_TRUE(binding.IsDllNullHandle());

    // A copy is a file of its own, so it loads with its own variables and its create count starts
    // at 0, whatever other tests have done.
    ASSERT_TRUE(QFile::copy(FAKE_QOR_SDK, path));
    const FakeSdk sdk(path);
    EXPECT_EQ(binding.GetRange(&range), 0);
    EXPECT_EQ(binding.SetToDriver(), 0);
    // Both successful calls ran on one instance, so the count is 1 and not 2.
    EXPECT_EQ(sdk.count("FakeQorSdk_CreateCount"), 1);
}

TEST(CQorFunc, refusesLibrariesOthersCouldHaveWritten)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("libQorCommon.so");
    ASSERT_TRUE(QFile::copy(FAKE_QOR_SDK, path));
    // The copy has the same contents as FAKE_QOR_SDK, which is accepted below, so the contents are
    // not what gets it refused.
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteGroup | QFileDevice::WriteOther);

    EXPECT_FALSE(CQorFunc::isTrustedLibraryPath(path));
    EXPECT_FALSE(CQorFunc::isTrustedLibraryPath("lib/libQorCommon.so"));
    EXPECT_TRUE(CQorFunc::isTrustedLibraryPath(FAKE_QOR_SDK));
    CQorFunc binding(path);
    EXPECT_EQ(binding.CreateQorSdk(), CQorFunc::kNativeNotLoadable);
    CQorFuncAirPrint driverless(path);
    // The same refusal has a different code in each binding: not loadable in the native one, no
    // library path in the driverless one.
    EXPECT_EQ(driverless.CreateQorSdk(), CQorFuncAirPrint::kNoLibraryPath);
}

TEST(CQorFunc, driverlessLibraryLackingANameFailsWithAnEmptyTable)
{
    CQorFuncAirPrint binding(FAKE_QOR_SDK_WITHOUT_STRING);
    unsigned short caption[QOR_CAPTION_SIZE] = {};
    EXPECT_EQ(binding.GetStringW(caption, 1, 1), CQorFuncAirPrint::kNotLoadable);
    EXPECT_TRUE(binding.IsDllNullHandle());
    CQorFunc native(FAKE_QOR_SDK_WITHOUT_STRING);
    EXPECT_EQ(native.GetStringW(caption, 1, 1), CQorFunc::kNativeNotLoadable);
    EXPECT_TRUE(native.IsDllNullHandle());
    EXPECT_EQ(CQorFuncAirPrint(QString()).CreateQorSdk(), CQorFuncAirPrint::kNoLibraryPath);
}

TEST(CQorFunc, printerSpecifiesSendsAClearedRecordAndKeepsTheAnswerEvenOnFailure)
{
    const FakeSdk sdk;
    CQorFunc binding(sdk.path());
    QOR_PRINTERTYPE type;
    // Filling the record with non-zero bytes exposes any field left uncleared. The library never
    // writes varnelParam, so its 0 below must come from the binding, while 2012 is the library's
    // answer.
    std::memset(&type, 0xAB, sizeof(type));
    EXPECT_EQ(specify(binding, &type), 5);
    EXPECT_EQ(type.printerType, 99);
    EXPECT_EQ(type.varnelParam, 0);
    EXPECT_EQ(type.printerYear, 2012);
    EXPECT_EQ(std::memcmp(&binding.GetPrinterType(), &type, sizeof(type)), 0);
}

TEST(CQorPresetFunc, extendedOperationsNeedTheBlockAndItsMembers)
{
    const FakeSdk sdk;
    CQorPresetFunc binding(sdk.path());
    PAPER_SIZE_INF paper;
    std::memset(&paper, 0x11, sizeof(paper));
    // No printer has been specified yet, so there is no function block to call. The record, filled
    // with 0x11, must still come back cleared.
    EXPECT_EQ(binding.GetPaperSizeInfo(&paper), CQorFunc::kNoNativePath);
    EXPECT_EQ(paper.trimMode, 0);
    EXPECT_EQ(paper.printerPage.right, 0);
    EXPECT_EQ(binding.SetAutoDuplex(2), CQorFunc::kNoNativePath);

    QOR_PRINTERTYPE type{};
    specify(binding, &type);
    // The block has no paper-size members.
    EXPECT_EQ(binding.GetPaperSizeInfo(&paper), CQorFunc::kNoNativePath);

    QOR_RANGE range{};
    std::vector<QOR_RANGEDATA> entries;
    ASSERT_EQ(binding.GetAutoDuplexRange(&range, &entries), 0);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[2].value, 3);

    // The library now answers extended writes with 7, and the binding must hand that code back
    // unchanged.
    sdk.call<void (*)(int64_t)>("FakeQorSdk_FailExtendedWrites")(7);
    long index = -1;
    EXPECT_EQ(binding.SelectDoubleSideAtenamennPreset(&index), 7);
}

TEST(CQorFunc, discTraySourceIsAskedOnlyWhenThePrinterTypeOffersIt)
{
    const FakeSdk sdk;
    CQorFunc binding(sdk.path());
    QOR_PRINTERTYPE type{};
    specify(binding, &type);
    EXPECT_EQ(binding.GetSourceForCD(), 0);
    EXPECT_EQ(sdk.count("FakeQorSdk_DiscDictionaryCount"), 0);

    sdk.call<void (*)(int64_t)>("FakeQorSdk_SetDiscSource")(25);
    // The disc bit travels in the printer type, so the new source takes effect only once the
    // printer is specified again.
    specify(binding, &type);
    EXPECT_EQ(binding.GetSourceForCD(), 25);
}

TEST(CQorFunc, discTrayKindFollowsTheDiscCentre)
{
    struct Case
    {
        int64_t resolution, x, y;
        int64_t refusedSize, refusedMedia;
        int64_t kind;
    };
    // Rows vary from the first one: moving x to 1500 gives kind 1, moving y to 900 gives kind 2,
    // and a resolution or x of 0 gives 0. In the refusal columns, -1 means nothing is refused.
    const Case cases[] = {
        {360, 850, 850, -1, -1, 3}, {360, 1500, 850, -1, -1, 1},
        {360, 850, 900, -1, -1, 2}, {360, 850, 850, 1, -1, 3},  // size 1 refused: 1000 is taken
        {360, 850, 850, -1, 26, 3},                             // media 26 refused: 132 is taken
        {0, 850, 850, -1, -1, 0},   {360, 0, 850, -1, -1, 0},
    };
    const FakeSdk sdk;
    for (const Case& c : cases) {
        // Each row gets a new binding, but the library's settings carry over, so both are written
        // again every time.
        CQorFunc binding(sdk.path());
        sdk.call<void (*)(int64_t, int64_t, int64_t)>("FakeQorSdk_SetDiscCentre")(c.resolution, c.x, c.y);
        sdk.call<void (*)(int64_t, int64_t)>("FakeQorSdk_Refuse")(c.refusedSize, c.refusedMedia);
        EXPECT_EQ(binding.GetCDTrayNo(), c.kind) << c.resolution << " " << c.x << " " << c.y;
    }
}
