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

bool KRImportAddressBook::load()
{
    switch (mFileType) {
    case addressArchive: return loadQADFile();
    case csvFile: return loadCSVFile();
    default: return false;
    }
}

bool KRImportAddressBook::loadCSVWithPath(const QString& path)
{
    const std::optional<QString> text = decodedTextOfFile(path);
    if (!text || text->isEmpty())
        return false;
    WNCSVParser parser(*text);
    const std::optional<QList<QStringList>> rows = parser.csvArray();
    if (!rows || rows->isEmpty())
        return false;
    const KRImportAddressHeaderInfo headerInfo = KRImportAddressHeaderInfo::initWithHeaders(rows->first());
    QList<KRAddressDataInfo> records;
    for (const KRCSVRow& row : setDictionaryCSVData(*rows)) {
        if (std::optional<KRAddressDataInfo> info = KRAddressDataInfo::initWithCSVData(row, headerInfo))
            records.append(std::move(*info));
    }
    if (records.isEmpty())
        return false;
    mAddressList = std::move(records);
    return true;
}

bool KRImportAddressBook::loadQADFile()
{
    const QString folder = KRPath::makeUniqueTemporaryFolder(QStringLiteral("Address"));
    if (folder.isEmpty())
        return false;
    bool loaded = false;
    if (WNZipArchive::extract(mFilePath, folder, archivePassword())) {
        const std::optional<QStringList> csvFiles = KRPath::directoryFileListWithPath(folder, {QStringLiteral("csv")});
        if (csvFiles && !csvFiles->isEmpty())
            loaded = loadCSVWithPath(folder + u'/' + csvFiles->first());
    }
    KRPath::removeDirectoryWithPath(folder);
    return loaded;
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
