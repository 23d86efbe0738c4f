/*
 * Fetches ten kinds of list through one templated routine driven by a table: a row of RequestKinds
 * gives the query number, cache member and failure counter, and the public request methods only
 * choose a row. request answers from the cache or queries, parses and retries, but never stores a
 * list. Storing is done by step, whose closures runSteps chains so that each begins once the one
 * before has stored its list. That order matters because the scanner steps take names from the
 * printer driver list. The callbacks share the controller's caches and counters and keep it alive.
 */
#include "WNCenUpdateController.h"

#include "WNCenExtension.h"
#include "WNCenServerAccess.h"
#include "WNDebugObject.h"
#include "WNLog.h"
#include "WNStringExtensions.h"

#include <vector>

// One row of the request table: what distinguishes the kinds of request.
template<class List>
struct WNCenUpdateController::RequestKind
{
    // Selects the query at the service. The row for network software also supplies the suffix that
    // the name lookups accept after the colon.
    quint64 cti;
    quint64 step;
    const char* logName;
    // Pointers to members let the one request template reach a different cache and counter for
    // each kind.
    std::shared_ptr<List> WNCenUpdateController::*cache;
    quint64 WNCenUpdateController::*counter;
    // Only decides what a retry passes on; whether names filter the parsed list is decided by
    // List::kind.namesFilter in makeList.
    bool takesNames;    // the list is filtered by names; a retry asks with modelNames
    bool networkNames;  // each name is also asked as "<name>_NWFW"
};

// Nested in the controller so that the rows can name its private members. The rows must keep
// static storage, because callbacks that run after request or step has returned hold them by
// reference.
struct WNCenUpdateController::RequestKinds
{
    using C = WNCenUpdateController;
    static inline const RequestKind<WNCenProductSoftwareInfo> productSoftwareInfo{
        60, 1, "requestProductSoftwareInfo", &C::mProductSoftwareInfo, &C::mProductSoftwareInfoServerAccessCount, true, false};
    static inline const RequestKind<WNCenBundleSoftware> bundleSoftware{
        61, 2, "requestBundleSoftware", &C::mBundleSoftware, &C::mBundleSoftwareServerAccessCount, false, false};
    static inline const RequestKind<WNCenPrinterDriver> printerDriver{
        4, 3, "requestPrinterDriver", &C::mPrinterDriver, &C::mPrinterDriverServerAccessCount, true, false};
    static inline const RequestKind<WNCenPSDriver> psDriver{
        45, 4, "requestPSDriver", &C::mPsDriver, &C::mPsDriverServerAccessCount, true, false};
    static inline const RequestKind<WNCenScannerDriver2> scannerDriver2{
        98, 5, "requestScannerDriver2", &C::mScannerDriver2, &C::mScannerDriver2ServerAccessCount, true, false};
    static inline const RequestKind<WNCenScannerDriver> scannerDriver{
        15, 6, "requestScannerDriver", &C::mScannerDriver, &C::mScannerDriverServerAccessCount, true, false};
    static inline const RequestKind<WNCenUsersManual> usersManual{
        81, 7, "requestUsersManual", &C::mUsersManual, &C::mUsersManualServerAccessCount, true, false};
    static inline const RequestKind<WNCenVarnelNetSoftware> varnelNetSoftware{
        58, 8, "requestVarnelNetSoftware", &C::mVarnelNetSoftware, &C::mVarnelNetSoftwareServerAccessCount, false, false};
    static inline const RequestKind<WNCenFWUpdateHeader> fwUpdateHeader{
        64, 9, "requestFWUpdateHeader", &C::mFwUpdateHeader, &C::mFwUpdateHeaderServerAccessCount, true, true};
    static inline const RequestKind<WNCenFWUpdateBody> fwUpdateBody{
        63, 10, "requestFWUpdateBody", &C::mFwUpdateBody, &C::mFwUpdateBodyServerAccessCount, false, false};
};

namespace {

// Reported to the delegate as the total, so it must equal the number of steps listed in
// runSequence and the highest step number in the table.
constexpr quint64 kSequenceLength = 10;
// Failures 1 to 5 start another attempt; the sixth ends the request.
constexpr quint64 kAttempts = 6;

// Parses an answer into a list, or gives null when there is none to be had. The choice is made at
// compile time because kinds without a name filter are built from the text alone.
template<class List>
std::shared_ptr<List> makeList(const std::optional<QString>& text, const std::optional<QStringList>& names)
{
    if constexpr (List::kind.namesFilter)
        return List::initWithDataString(text, names);
    else
        return List::initWithDataString(text);
}

// Puts the network variant right after each name: "A", "B" becomes "A", "A_NWFW", "B", "B_NWFW".
// An empty list stays empty.
QStringList withNetworkNames(const QStringList& names)
{
    QStringList result;
    for (const QString& name : names)
        result << name << name + QStringLiteral("_NWFW");
    return result;
}

// Runs the step at index and hands it a continuation that runs the next one, so done is reached
// only after the last step has called its continuation. A step that fails never calls it, which
// ends the chain there. The continuation shares ownership of the vector, since it may run long
// after the caller has returned.
void runSteps(const std::shared_ptr<const std::vector<std::function<void(std::function<void()>)>>>& steps, size_t index,
              const std::function<void()>& done)
{
    if (index == steps->size()) {
        done();
        return;
    }
    (*steps)[index]([steps, index, done] { runSteps(steps, index + 1, done); });
}

}  // namespace

WNCenUpdateController::WNCenUpdateController(const QStringList& modelNames, WNCenURLMode urlMode)
    : mModelNames(modelNames)
    , mUrlMode(urlMode)
{
}

std::shared_ptr<WNCenUpdateController> WNCenUpdateController::initWithModelNames(const QStringList& modelNames)
{
    return initWithModelNames(modelNames, WNCenURLMode::updateInfo);
}

std::shared_ptr<WNCenUpdateController> WNCenUpdateController::initWithModelNames(const QStringList& modelNames,
                                                                                 WNCenURLMode urlMode)
{
    // The shared debug settings apply unless the caller passes its own to the overload below.
    return initWithModelNames(modelNames, urlMode, WNDebugObject::sharedObject());
}

std::shared_ptr<WNCenUpdateController>
WNCenUpdateController::initWithModelNames(const QStringList& modelNames, WNCenURLMode urlMode, const WNDebugObject& debugObject)
{
    // The staging setting is consulted only here, at creation; a later setUrlMode replaces the
    // mode without asking it again.
    const WNCenURLMode mode = WNCenExtension::isStagingAccess(debugObject) ? WNCenURLMode::stagingUpdateInfo : urlMode;
    // The constructor is private, out of reach of std::make_shared. Ownership by a shared_ptr is
    // required, because request and the sequences call shared_from_this.
    return std::shared_ptr<WNCenUpdateController>(new WNCenUpdateController(modelNames, mode));
}

template<class List>
void WNCenUpdateController::request(const RequestKind<List>& kind, const Names& names,
                                    const std::optional<QString>& languageCode, ListBlock<List> success, FailureBlock failure)
{
    // Comes before the cache test, so a step answered from a stored list is announced as well. A
    // retry finds the counter at 1 or more and is not announced again.
    if (this->*kind.counter == 0 && mDelegate)
        mDelegate->willSendRequest(kind.step);
    // A stored list is handed over as it is, whatever names or language this call gave, and the
    // block runs before request returns.
    if (const std::shared_ptr<List> cached = this->*kind.cache) {
        if (success)
            success(cached);
        return;
    }

    // These names never go to the service; they only filter its answer in makeList. Absent names
    // stay absent.
    const Names asked = kind.networkNames && names ? Names(withNetworkNames(*names)) : names;
    const auto access
        = std::make_shared<WNCenServerAccess>(languageCode ? WNCenServerAccess::initWithMode(mUrlMode, kind.cti, languageCode)
                                                           : WNCenServerAccess::initWithMode(mUrlMode, kind.cti));
    // Held by the callbacks below, so the controller survives until they are released even if its
    // owner lets go.
    const auto self = shared_from_this();
    // A failed attempt: retried with modelNames (the access is kept until the retry has reported)
    // until the counter reaches 6.
    auto failed = [self, &kind, access, success, failure](const std::optional<NetfetchError>& error) {
        // The get() is needed because shared_ptr has no ->* operator.
        const quint64 count = ++(self.get()->*kind.counter);
        WNLog::sharedObject().writeLog(
            QStringLiteral("%1 failed for the %2 time(s)").arg(QLatin1String(kind.logName)).arg(count));
        if (count < kAttempts) {
            // The retry passes the plain model names and lets request add the "_NWFW" variants
            // itself; passing expanded names would expand them twice. Each retry wraps the blocks
            // of the attempt before, so the result of the last attempt travels back through them
            // to the caller's block.
            self->template request<List>(
                kind, kind.takesNames ? Names(self->mModelNames) : std::nullopt, std::nullopt,
                [access, success](const std::shared_ptr<List>& list) {
                    if (success)
                        success(list);
                },
                [access, failure](const std::optional<NetfetchError>& retryError) {
                    if (failure)
                        failure(retryError);
                });
            return;
        }
        // Cleared before the failure block runs, so a request started from inside that block is
        // announced and has its full six attempts.
        self.get()->*kind.counter = 0;
        if (failure)
            failure(error);
    };
    // Both blocks carry a copy of failed, and with it the access object and the controller, so
    // neither can vanish while an answer is pending.
    access->access(
        [&kind, asked, success, failed](const std::optional<QString>& text) {
            const std::shared_ptr<List> list = makeList<List>(text, asked);
            // An answer that arrives but cannot be made into a list counts as a failed attempt
            // like a lost connection, only without an error to report.
            if (!list) {
                failed(std::nullopt);
                return;
            }
            WNLog::sharedObject().writeLog(QStringLiteral("%1 succeeded").arg(QLatin1String(kind.logName)));
            if (success)
                success(list);
        },
        [failed](const NetfetchError& error) { failed(error); });
}

void WNCenUpdateController::requestProductSoftwareInfo(const Names& names, ListBlock<WNCenProductSoftwareInfo> success,
                                                       FailureBlock failure)
{
    request(RequestKinds::productSoftwareInfo, names, std::nullopt, std::move(success), std::move(failure));
}

void WNCenUpdateController::requestBundleSoftware(ListBlock<WNCenBundleSoftware> success, FailureBlock failure)
{
    // This kind is not filtered, so there are no names to pass, on the first attempt or on a
    // retry.
    request(RequestKinds::bundleSoftware, std::nullopt, std::nullopt, std::move(success), std::move(failure));
}

void WNCenUpdateController::requestPrinterDriver(const Names& names, ListBlock<WNCenPrinterDriver> success,
                                                 FailureBlock failure)
{
    request(RequestKinds::printerDriver, names, std::nullopt, std::move(success), std::move(failure));
}

void WNCenUpdateController::requestPrinterDriver(const Names& names, const QString& languageCode,
                                                 ListBlock<WNCenPrinterDriver> success, FailureBlock failure)
{
    request(RequestKinds::printerDriver, names, languageCode, std::move(success), std::move(failure));
}

void WNCenUpdateController::requestPSDriver(const Names& names, ListBlock<WNCenPSDriver> success, FailureBlock failure)
{
    request(RequestKinds::psDriver, names, std::nullopt, std::move(success), std::move(failure));
}

// Names are used as given. Only the start sequences add the scanner names found in the printer
// driver list.
void WNCenUpdateController::requestScannerDriver2(const Names& names, ListBlock<WNCenScannerDriver2> success,
                                                  FailureBlock failure)
{
    request(RequestKinds::scannerDriver2, names, std::nullopt, std::move(success), std::move(failure));
}

void WNCenUpdateController::requestScannerDriver(const Names& names, ListBlock<WNCenScannerDriver> success,
                                                 FailureBlock failure)
{
    request(RequestKinds::scannerDriver, names, std::nullopt, std::move(success), std::move(failure));
}

void WNCenUpdateController::requestUsersManual(const Names& names, ListBlock<WNCenUsersManual> success, FailureBlock failure)
{
    request(RequestKinds::usersManual, names, std::nullopt, std::move(success), std::move(failure));
}

void WNCenUpdateController::requestVarnelNetSoftware(ListBlock<WNCenVarnelNetSoftware> success, FailureBlock failure)
{
    request(RequestKinds::varnelNetSoftware, std::nullopt, std::nullopt, std::move(success), std::move(failure));
}

// Callers give plain names such as "PX-1"; request adds "PX-1_NWFW" because this kind's row has
// networkNames set.
void WNCenUpdateController::requestFWUpdateHeader(const Names& names, ListBlock<WNCenFWUpdateHeader> success,
                                                  FailureBlock failure)
{
    request(RequestKinds::fwUpdateHeader, names, std::nullopt, std::move(success), std::move(failure));
}

void WNCenUpdateController::requestFWUpdateBody(ListBlock<WNCenFWUpdateBody> success, FailureBlock failure)
{
    request(RequestKinds::fwUpdateBody, std::nullopt, std::nullopt, std::move(success), std::move(failure));
}

// Must be called when a step starts, not when the sequence is built, because ScannerNames reads
// the printer driver list that an earlier step stores.
WNCenUpdateController::Names WNCenUpdateController::namesFor(StepNames names) const
{
    switch (names) {
    case StepNames::None: return std::nullopt;
    case StepNames::ModelNames: return mModelNames;
    // Scanner names come first, then the model names; duplicates are kept. Without a stored
    // printer driver list only the model names remain.
    case StepNames::ScannerNames: return (mPrinterDriver ? mPrinterDriver->scanerDrivers() : QStringList()) + mModelNames;
    }
    return std::nullopt;
}

template<class List>
WNCenUpdateController::Step WNCenUpdateController::step(const RequestKind<List>& kind, StepNames names,
                                                        const std::optional<QString>& languageCode, const FailureBlock& failure)
{
    // Nothing is requested until runSteps calls this closure. It owns a reference to the
    // controller, so steps still waiting keep it alive.
    return [self = shared_from_this(), &kind, names, languageCode, failure](std::function<void()> next) {
        self->template request<List>(
            kind, self->namesFor(names), languageCode,
            [self, &kind, next](const std::shared_ptr<List>& list) {
                // Stored before next runs, since the following step may read this list. A direct
                // call of a request method skips this, and its caller must use the setter to keep
                // the list.
                self.get()->*kind.cache = list;
                next();
            },
            failure);
    };
}

void WNCenUpdateController::runSequence(const std::optional<QString>& printerDriverLanguage, std::function<void()> success,
                                        FailureBlock failure)
{
    if (mDelegate)
        mDelegate->didStartAccess(kSequenceLength);
    // Must follow the step numbers in the table, because the delegate is told those numbers. Both
    // scanner steps must stay behind printerDriver, whose list supplies their names. Only the
    // printer driver step receives a language.
    const auto steps = std::make_shared<const std::vector<Step>>(std::vector<Step>{
        step(RequestKinds::productSoftwareInfo, StepNames::ModelNames, std::nullopt, failure),
        step(RequestKinds::bundleSoftware, StepNames::None, std::nullopt, failure),
        step(RequestKinds::printerDriver, StepNames::ModelNames, printerDriverLanguage, failure),
        step(RequestKinds::psDriver, StepNames::ModelNames, std::nullopt, failure),
        step(RequestKinds::scannerDriver2, StepNames::ScannerNames, std::nullopt, failure),
        step(RequestKinds::scannerDriver, StepNames::ScannerNames, std::nullopt, failure),
        step(RequestKinds::usersManual, StepNames::ModelNames, std::nullopt, failure),
        step(RequestKinds::varnelNetSoftware, StepNames::None, std::nullopt, failure),
        step(RequestKinds::fwUpdateHeader, StepNames::ModelNames, std::nullopt, failure),
        step(RequestKinds::fwUpdateBody, StepNames::None, std::nullopt, failure),
    });
    // The delegate hears of the end before the success block runs. After a failed step neither is
    // called.
    runSteps(steps, 0, [self = shared_from_this(), success] {
        if (self->mDelegate)
            self->mDelegate->didFinishAllRequest(kSequenceLength);
        if (success)
            success();
    });
}

void WNCenUpdateController::startAccess(std::function<void()> success, FailureBlock failure)
{
    runSequence(std::nullopt, std::move(success), std::move(failure));
}

void WNCenUpdateController::startAccessWithRegion(Region region, std::function<void()> success, FailureBlock failure)
{
    // Region has a fixed underlying type, so a caller may cast in a number without an enumerator,
    // such as 1; it gets "WW".
    const QString language = region == Region::E2 ? QStringLiteral("E2")
        : region == Region::JA                    ? QStringLiteral("JA")
                                                  : QStringLiteral("WW");
    runSequence(language, std::move(success), std::move(failure));
}

std::optional<QStringList> WNCenUpdateController::targetSoftwareNames() const
{
    // None means the list is not stored yet, which differs from a stored list with no targets.
    return mProductSoftwareInfo ? std::optional<QStringList>(mProductSoftwareInfo->targetSoftwareNames()) : std::nullopt;
}

WNCenUpdateModels::Model WNCenUpdateController::softwareModelForName(const QString& name) const
{
    // The last colon splits the name, so "A:B:58" looks up "A:B" in the network software. A name
    // containing a colon is therefore never looked up in the bundled software, and "A:4" gives
    // null.
    const qsizetype colon = name.lastIndexOf(QLatin1Char(':'));
    if (colon < 0)
        return mBundleSoftware ? mBundleSoftware->modelForName(name) : nullptr;
    if (WNStringExtensions::longLongValue(name.mid(colon + 1)) != qint64(RequestKinds::varnelNetSoftware.cti))
        return nullptr;
    return mVarnelNetSoftware ? mVarnelNetSoftware->modelForName(name.left(colon)) : nullptr;
}

std::shared_ptr<WNCenSoftwareInfo> WNCenUpdateController::softwareInfoForName(const QString& name) const
{
    // Splits names exactly as softwareModelForName does, so a change to the suffix rule belongs in
    // both. Null can also mean that the list concerned is not stored yet.
    const qsizetype colon = name.lastIndexOf(QLatin1Char(':'));
    if (colon < 0)
        return mBundleSoftware ? mBundleSoftware->softwareInfoForName(name) : nullptr;
    if (WNStringExtensions::longLongValue(name.mid(colon + 1)) != qint64(RequestKinds::varnelNetSoftware.cti))
        return nullptr;
    return mVarnelNetSoftware ? mVarnelNetSoftware->softwareInfoForName(name.left(colon)) : nullptr;
}
