/*
 * Turns an address file into a list of records held in memory. load() picks the reader by the type
 * the constructor took from the path; the archive reader unpacks into a temporary folder and hands
 * the CSV file found there to the same CSV reader. That reader goes through size check, decoding,
 * header row and data rows in turn, and stops at the first failure. The list is replaced only when
 * everything succeeded.
 */
#include "KRImportAddressBook.h"

#include "KRDecodedTextFile.h"

#include "KRConfig.h"
#include "KRPath.h"
#include "KRUserDefaults.h"

#include "WNCSVParser.h"
#include "WNOutsideFile.h"
#include "WNZipArchive.h"

#include <QFileInfo>

KRImportAddressBook::KRImportAddressBook(const QString& path)
    : mFilePath(path)
{
    // suffix() is the text after the last dot, so "list.2.csv" counts as "csv"; any other
    // extension leaves notSupported.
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
    const WNOutsideFile::Content content = WNOutsideFile::read(path, maximumFileBytes);
    // Only the size refusal gets its own message; every other reason for having no bytes ends as
    // unreadableFile below.
    if (!content.bytes && content.refusal == WNOutsideFile::Refusal::tooLarge)
        return WNError::fail(error, tooLarge,
                             QStringLiteral("\"%1\" is larger than %2 MB, more than an address list holds; nothing was imported.")
                                 .arg(name)
                                 .arg(maximumFileBytes >> 20));
    const std::optional<QString> text = content.bytes ? decodedText(*content.bytes) : std::nullopt;
    if (!text)
        return WNError::fail(error, unreadableFile, QStringLiteral("\"%1\" could not be read as text.").arg(name));
    if (text->isEmpty())
        return WNError::fail(error, emptyText, QStringLiteral("\"%1\" is empty.").arg(name));
    // Row by row: only one row's cells are held at a time besides the records made.
    WNCSVParser parser(*text);
    WNError csvError;
    // The first row is taken as the headers. An error gives no row either, so csvError is checked
    // before the headers are used.
    const QStringList headers = parser.nextRow(&csvError).value_or(QStringList());
    if (csvError.isError())
        return WNError::fail(error, malformedText, csvError.message, csvError.line);
    if (headers.size() > maximumColumns)
        return WNError::fail(error, tooManyColumns,
                             QStringLiteral("\"%1\" has %2 columns, more than the %3 an address list may have; nothing was imported.")
                                 .arg(name)
                                 .arg(headers.size())
                                 .arg(maximumColumns));
    const KRImportAddressHeaderInfo headerInfo = KRImportAddressHeaderInfo::initWithHeaders(headers);
    // Worked out once from the headers and reused for each data row.
    const KRCSVRow::Columns columns = KRCSVRow::columnsOfHeaders(headers);
    QList<KRAddressDataInfo> records;
    qsizetype rows = 0;
    while (const QList<QStringView>* cells = parser.nextRowViews(&csvError)) {
        // Rows without a name count as well: row 100000 is still read, row 100001 ends the import.
        if (++rows > maximumRows)
            return WNError::fail(error, tooManyRows,
                                 QStringLiteral("\"%1\" has more than %2 rows, more than the address book takes at once; "
                                                "nothing was imported.")
                                     .arg(name)
                                     .arg(maximumRows));
        if (std::optional<KRAddressDataInfo> info = KRAddressDataInfo::initWithCSVData(KRCSVRow(columns, *cells), headerInfo))
            records.append(std::move(*info));
    }
    // The loop ends alike at the end of the text and at an error; only csvError tells them apart,
    // and records read before an error are dropped.
    if (csvError.isError())
        return WNError::fail(error, malformedText, csvError.message, csvError.line);
    if (records.isEmpty())
        return WNError::fail(error, noAddresses, QStringLiteral("\"%1\" holds no address with a name.").arg(name));
    // Assigned last, so a failed load leaves the list of an earlier one in place.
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
    // Starts out as the failure to unpack, which therefore stands if extract() fails. Later steps
    // replace it with their own error, and only a loaded CSV file clears it.
    WNError loadError{unreadableArchive, QStringLiteral("The address archive \"%1\" could not be opened.").arg(name)};
    if (WNZipArchive::extract(mFilePath, folder, archivePassword())) {
        const std::optional<QStringList> csvFiles = KRPath::directoryFileListWithPath(folder, {QStringLiteral("csv")});
        if (!csvFiles || csvFiles->isEmpty())
            loadError = WNError{noCSVInArchive, QStringLiteral("The address archive \"%1\" holds no CSV file.").arg(name)};
        else if (loadCSVWithPath(folder + u'/' + csvFiles->first(), &loadError))
            loadError = WNError();
    }
    // Runs on every path once the folder exists, and before the result is reported, so that no
    // unpacked addresses stay on disk after a failure.
    KRPath::removeDirectoryWithPath(folder);
    if (loadError.isError())
        return WNError::fail(error, loadError.code, loadError.message, loadError.line);
    return true;
}

QString KRImportAddressBook::archivePassword()
{
    const QVariant stored = KRUserDefaults::suiteNamed(KRConfig::suiteName)->objectForKey(archivePasswordKey);
    // A missing setting and an empty one both give an empty string here, so both fall back to the
    // default.
    const QString password = stored.toString();
    return password.isEmpty() ? defaultArchivePassword : password;
}
