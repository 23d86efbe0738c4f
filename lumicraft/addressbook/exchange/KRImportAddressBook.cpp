#include "KRImportAddressBook.h"

#include "KRDecodedTextFile.h"

#include "KRConfig.h"
#include "KRPath.h"
#include "KRUserDefaults.h"

#include "WNCSVParser.h"
#include "WNZipArchive.h"

#include <QFileInfo>

KRImportAddressBook::KRImportAddressBook(const QString& path)
    : mFilePath(path)
{
    const QString extension = QFileInfo(path).suffix();
    if (extension == QLatin1String("qad"))
        mFileType = addressArchive;
    else if (extension == QLatin1String("csv"))
        mFileType = csvFile;
}

bool KRImportAddressBook::load(WNError* error)
{
    switch (mFileType) {
    case addressArchive: return loadQADFile(error);
    case csvFile: return loadCSVFile(error);
    default:
        return WNError::fail(
            error, unsupportedFile,
            QStringLiteral("\"%1\" is neither a CSV file nor an address archive.").arg(QFileInfo(mFilePath).fileName()));
    }
}

bool KRImportAddressBook::loadCSVWithPath(const QString& path, WNError* error)
{
    const QString name = QFileInfo(path).fileName();
    const std::optional<QString> text = decodedTextOfFile(path);
    if (!text)
        return WNError::fail(error, unreadableFile, QStringLiteral("\"%1\" could not be read as text.").arg(name));
    if (text->isEmpty())
        return WNError::fail(error, emptyText, QStringLiteral("\"%1\" is empty.").arg(name));
    WNError csvError;
    const std::optional<QList<QStringList>> rows = WNCSVParser(*text).csvArray(&csvError);
    if (!rows)
        return WNError::fail(error, malformedText, csvError.message, csvError.line);
    const KRImportAddressHeaderInfo headerInfo = KRImportAddressHeaderInfo::initWithHeaders(rows->first());
    QList<KRAddressDataInfo> records;
    for (const KRCSVRow& row : setDictionaryCSVData(*rows)) {
        if (std::optional<KRAddressDataInfo> info = KRAddressDataInfo::initWithCSVData(row, headerInfo))
            records.append(std::move(*info));
    }
    if (records.isEmpty())
        return WNError::fail(error, noAddresses, QStringLiteral("\"%1\" holds no address with a name.").arg(name));
    mAddressList = std::move(records);
    return true;
}

bool KRImportAddressBook::loadQADFile(WNError* error)
{
    const QString name = QFileInfo(mFilePath).fileName();
    const QString folder = KRPath::makeUniqueTemporaryFolder(QStringLiteral("Address"));
    if (folder.isEmpty())
        return WNError::fail(error, noTemporaryFolder,
                             QStringLiteral("No private folder could be made to open \"%1\".").arg(name));
    WNError loadError{unreadableArchive, QStringLiteral("The address archive \"%1\" could not be opened.").arg(name)};
    if (WNZipArchive::extract(mFilePath, folder, archivePassword())) {
        const std::optional<QStringList> csvFiles = KRPath::directoryFileListWithPath(folder, {QStringLiteral("csv")});
        if (!csvFiles || csvFiles->isEmpty())
            loadError = WNError{noCSVInArchive, QStringLiteral("The address archive \"%1\" holds no CSV file.").arg(name)};
        else if (loadCSVWithPath(folder + u'/' + csvFiles->first(), &loadError))
            loadError = WNError();
    }
    KRPath::removeDirectoryWithPath(folder);
    if (loadError.isError())
        return WNError::fail(error, loadError.code, loadError.message, loadError.line);
    return true;
}

QList<KRCSVRow> KRImportAddressBook::setDictionaryCSVData(const QList<QStringList>& rows)
{
    QList<KRCSVRow> dictionaries;
    if (rows.isEmpty())
        return dictionaries;
    const QStringList& headers = rows.first();
    for (qsizetype r = 1; r < rows.size(); ++r) {
        const QStringList& cells = rows.at(r);
        KRCSVRow row;
        for (qsizetype column = 0; column < headers.size(); ++column)
            row.insert(headers.at(column), column < cells.size() ? cells.at(column) : QStringLiteral(""));
        dictionaries.append(row);
    }
    return dictionaries;
}

QString KRImportAddressBook::archivePassword()
{
    const QVariant stored = KRUserDefaults::suiteNamed(KRConfig::suiteName)->objectForKey(archivePasswordKey);
    const QString password = stored.toString();
    return password.isEmpty() ? defaultArchivePassword : password;
}
