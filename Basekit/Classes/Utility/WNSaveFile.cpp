#include "WNSaveFile.h"

#include <QSaveFile>

namespace WNSaveFile {

bool commit(QSaveFile& file, QString* failure)
{
    if (file.isOpen() && file.error() == QFileDevice::NoError && file.flush() && file.commit())
        return true;
    if (failure != nullptr)
        *failure = file.isOpen() || file.error() != QFileDevice::NoError ? file.errorString()
                                                                         : QStringLiteral("the file could not be opened");
    file.cancelWriting();
    return false;
}

}  // namespace WNSaveFile
