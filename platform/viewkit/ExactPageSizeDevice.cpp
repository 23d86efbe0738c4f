#include "ExactPageSizeDevice.h"

#include <algorithm>
#include <utility>

namespace {

const QByteArray kPage("/Type /Page\n");
const QByteArray kMediaBox("/MediaBox [0 0 ");

}  // namespace

ExactPageSizeDevice::ExactPageSizeDevice(QIODevice& target, QList<QSizeF> pageSizes)
    : mTarget(target)
    , mPageSizes(std::move(pageSizes))
{
}

bool ExactPageSizeDevice::finish()
{
    pass(mWaiting.size());
    return !mFailed && mNextPage == mPageSizes.size();
}

qint64 ExactPageSizeDevice::readData(char*, qint64)
{
    return -1;
}

qint64 ExactPageSizeDevice::writeData(const char* data, qint64 size)
{
    if (mFailed)
        return -1;
    mWaiting.append(data, size);
    while (mNextPage < mPageSizes.size()) {
        const qsizetype page = mWaiting.indexOf(kPage);
        if (!patchPageAt(page)) {
            // What lies before the next page's start, or could not be the start of one, goes on.
            pass(page >= 0 ? page : std::max<qsizetype>(0, mWaiting.size() - (kPage.size() - 1)));
            return mFailed ? -1 : size;
        }
    }
    pass(mWaiting.size());
    return mFailed ? -1 : size;
}

bool ExactPageSizeDevice::patchPageAt(qsizetype page)
{
    const qsizetype box = page < 0 ? -1 : mWaiting.indexOf(kMediaBox, page);
    const qsizetype numbers = box < 0 ? -1 : box + kMediaBox.size();
    const qsizetype end = numbers < 0 ? -1 : mWaiting.indexOf(']', numbers);
    if (end < 0)
        return false;
    const QSizeF& size = mPageSizes.at(mNextPage);
    const QByteArray exact = QByteArray::number(size.width(), 'f', 6) + ' ' + QByteArray::number(size.height(), 'f', 6);
    const qsizetype room = end - numbers;
    if (exact.size() > room) {
        mFailed = true;
        mWaiting.clear();
        return false;
    }
    mWaiting.replace(numbers, room, exact.leftJustified(room, ' '));
    ++mNextPage;
    pass(end + 1);
    return true;
}

void ExactPageSizeDevice::pass(qsizetype count)
{
    if (count <= 0)
        return;
    if (!mFailed && mTarget.write(mWaiting.constData(), count) != count)
        mFailed = true;
    // After a failure nothing more is kept: the document is lost either way.
    if (mFailed)
        mWaiting.clear();
    else
        mWaiting.remove(0, count);
}
