/*
 * Builds the CSV text of an address list in memory and writes it through a QSaveFile.
 */
#include "KRAddressCSVWriter.h"

#include "KRAddressCSV.h"
#include "WNSaveFile.h"
#include "WNWriteTarget.h"

#include <QSaveFile>

QString KRAddressCSVWriter::csvText(const QList<KRAddressDataInfo>& list)
{
    // The header texts hold no comma, quote or line break, so they are joined unquoted; an empty
    // list gives this line alone.
    QString text = KRAddressCSV::exportHeaders().join(u',') + u'\n';
    for (const KRAddressDataInfo& info : list)
        text += info.exportCSVData() + u'\n';
    return text;
}

bool KRAddressCSVWriter::writeAddressList(const QString& path, const QList<KRAddressDataInfo>& list, WNError* error)
{
    QString failure;
    const std::optional<QString> target = WNWriteTarget::saveFilePath(path, &failure);
    if (!target)
        return WNError::fail(error, writeFailed, failure);
    QSaveFile file(*target);
    // Neither the open nor the write is checked here; the result of the commit decides.
    if (file.open(QIODevice::WriteOnly))
        file.write(csvText(list).toUtf8());
    if (WNSaveFile::commit(file, &failure))
        return true;
    return WNError::fail(error, writeFailed,
                         QStringLiteral("The addresses could not be written to \"%1\": %2").arg(path, failure));
}
