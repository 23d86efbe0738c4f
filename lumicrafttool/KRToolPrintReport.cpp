/*
 * Gathers what a print job set left out or did differently and turns it into the text of one
 * alert. The two refusal checks classify a path before it is read; the add methods record files,
 * sets and printers as the job set runs; title() and message() then choose their wording from
 * which of those lists are filled. The two must agree, as a line used for the title is left out of
 * the text. A file counted for a removed printer or a silent server is also in the file list, but
 * the files of a set without printer are only counted. Nothing here locks, so the filling must be
 * over before another thread reads the report.
 */
#include "KRToolPrintReport.h"

#include "KRAlertController.h"
#include "KRLocalization.h"
#include "KRToolAlerts.h"
#include "WNOutsideFile.h"

#include <QFileInfo>

#include <algorithm>

namespace {

QString localized(const char* key)
{
    return KRLocalizedString(QLatin1String(key));
}

QString setName(KRToolSettingInfo::Group group)
{
    switch (group) {
    case KRToolSettingInfo::Group::Photo: return localized("SettingTabLabel_Photo");
    case KRToolSettingInfo::Group::Document: return localized("SettingTabLabel_Document");
    case KRToolSettingInfo::Group::Clip: return localized("clip_title");
    }
    // Reached only for a value outside the enumeration. With no default case above, the compiler
    // can warn when a new group has no name here.
    return QString();
}

}  // namespace

namespace {

// Maps a refusal to the reason told to the user; no refusal gives no reason. The path is needed
// because a folder and a pipe both arrive as notRegular, and only a second look at the file tells
// them apart.
std::optional<KRToolPrintReport::Reason> reasonOf(const QString& path, const std::optional<WNOutsideFile::Refusal>& refusal)
{
    using Reason = KRToolPrintReport::Reason;
    if (!refusal)
        return std::nullopt;
    switch (*refusal) {
    case WNOutsideFile::Refusal::missing: return Reason::missing;
    case WNOutsideFile::Refusal::notRegular: return QFileInfo(path).isDir() ? Reason::folder : Reason::notRegular;
    case WNOutsideFile::Refusal::tooLarge:
    // Both leave the switch for the general answer below: a file refused for its size is told as
    // unreadable too.
    case WNOutsideFile::Refusal::unreadable: break;
    }
    return Reason::unreadable;
}

}  // namespace

std::optional<KRToolPrintReport::Reason> KRToolPrintReport::typeRefusal(const QString& path)
{
    return reasonOf(path, WNOutsideFile::typeRefusal(path));
}

std::optional<KRToolPrintReport::Reason> KRToolPrintReport::readRefusal(const QString& path)
{
    // The type must be settled before the read below, which opens the file.
    if (const std::optional<Reason> refusal = typeRefusal(path))
        return refusal;
    // Opened (without blocking) for its first byte: a file the user may not read says so here,
    // before a picture or document reader takes it for a damaged one.
    const WNOutsideFile::Content first = WNOutsideFile::readSlice(path, 0, 1);
    return first.bytes ? std::nullopt : reasonOf(path, first.refusal);
}

void KRToolPrintReport::addFile(const QString& path, Reason reason, const QString& detail)
{
    mFiles << File{path, reason, detail};
}

void KRToolPrintReport::addSetWithoutPrinter(KRToolSettingInfo::Group group, const KRToolSettingInfo& set,
                                             const QStringList& paths)
{
    // Printers are matched by the name shown to the user, not by an identity. A set with no
    // printer has no name and so never joins a removed printer.
    const std::optional<QString> name = printerName(set);
    const auto removed = [&name](const RemovedPrinter& printer) { return printer.name == name; };
    if (name && std::any_of(mRemovedPrinters.cbegin(), mRemovedPrinters.cend(), removed)) {
        addFilesForRemovedPrinter(set, paths);
        return;
    }
    // Only the number of paths is kept: with 3 photos and no printer, mFiles stays empty,
    // fileCount is 3, and filePaths() does not return them.
    mSets << SetWithoutPrinter{group, name, int(paths.size())};
}

void KRToolPrintReport::addFilesForRemovedPrinter(const KRToolSettingInfo& set, const QStringList& paths)
{
    const QString name = printerName(set).value_or(QString());
    auto printer = std::find_if(mRemovedPrinters.begin(), mRemovedPrinters.end(),
                                [&name](const RemovedPrinter& removed) { return removed.name == name; });
    // One entry per printer name: 2 files from one call and 3 from a later one give a single line
    // with 5.
    if (printer == mRemovedPrinters.end())
        mRemovedPrinters << RemovedPrinter{name, int(paths.size())};
    else
        printer->fileCount += int(paths.size());
    for (const QString& path : paths)
        addFile(path, Reason::printerRemoved);
}

// The set must have a printer and a selected paper, as both are dereferenced for the text.
void KRToolPrintReport::addPaperUsedInstead(KRToolSettingInfo::Group group, const KRToolSettingInfo& set,
                                            const QString& paperUsed)
{
    const auto& wanted = set.printerInfo()->selectedPaperSize();
    mPaperChanges << localized("tool_set_paper_used_instead")
                         .arg(setName(group), printerName(set).value_or(QString()), wanted->displayName(), paperUsed);
    // Makes title() speak of the other paper even when another set only had its margins changed.
    mOtherPaperUsed = true;
}

void KRToolPrintReport::addMarginsUsedInstead(KRToolSettingInfo::Group group, const KRToolSettingInfo& set)
{
    mPaperChanges << localized("tool_set_margins_used_instead")
                         .arg(setName(group), printerName(set).value_or(QString()),
                              set.printerInfo()->selectedPaperSize()->displayName());
}

void KRToolPrintReport::addFilesForSilentServer(const QStringList& paths)
{
    // This count is what isServerSilent() tests, so an empty list leaves it unchanged. isEmpty()
    // does not look at it and relies on the files added below.
    mSilentServerFileCount += int(paths.size());
    for (const QString& path : paths)
        addFile(path, Reason::serverSilent);
}

QStringList KRToolPrintReport::filePaths() const
{
    QStringList paths;
    for (const File& file : mFiles)
        paths << file.path;
    return paths;
}

// Files left out take precedence over sets, and sets over paper changes. Meant for a report that
// is not empty: an empty one would fall through to the margins text.
QString KRToolPrintReport::title() const
{
    if (mFiles.isEmpty() && !mSets.isEmpty())
        return mNoPrinterCause.isEmpty() ? setLine(mSets.first()) : mNoPrinterCause;
    if (!mFiles.isEmpty())
        return localized("tool_files_not_printed");
    return mOtherPaperUsed ? localized("tool_printed_on_other_paper") : localized("tool_printed_with_margins");
}

QString KRToolPrintReport::message() const
{
    QStringList lines;
    // A list in a box of its own is too long to count at a glance.
    if (!fileListInText())
        lines << localized("tool_files_not_printed_count").arg(mFiles.size());
    // Without files the cause is already the title, so it is added here only when files took the
    // title.
    if (!mFiles.isEmpty() && !mSets.isEmpty() && !mNoPrinterCause.isEmpty())
        lines << mNoPrinterCause;
    // A single set line is the title already, unless the cause is.
    if (!(mFiles.isEmpty() && mSets.size() == 1 && mNoPrinterCause.isEmpty())) {
        // With two sets and no cause, the first set's line stands both in the title and here, so
        // that the text lists them all.
        for (const SetWithoutPrinter& set : mSets)
            lines << setLine(set);
    }
    // The count is made a string so that both values are filled in by one arg() call; in chained
    // calls, a "%2" inside a printer name would be replaced by the second value.
    for (const RemovedPrinter& printer : mRemovedPrinters)
        lines << localized("tool_printer_removed").arg(printer.name, QString::number(printer.fileCount));
    if (isServerSilent())
        lines << localized("tool_server_silent").arg(mSilentServerFileCount);
    lines << mPaperChanges;
    // The file lines come last. With 10 files they are here; with 11 the text opens with the count
    // instead and alertIfNeeded() passes the lines separately.
    if (fileListInText())
        lines << fileLines();
    return lines.join(QLatin1Char('\n'));
}

QStringList KRToolPrintReport::fileLines() const
{
    QStringList lines;
    for (const File& file : mFiles)
        lines << localized("tool_file_reason_line").arg(QFileInfo(file.path).fileName(), reasonText(file));
    return lines;
}

void KRToolPrintReport::alertIfNeeded() const
{
    if (isEmpty())
        return;
    if (fileListInText())
        KRAlertController::alert(title(), message());
    else
        KRToolAlerts::filesNotPrinted(title(), message(), fileLines());
}

QString KRToolPrintReport::reasonText(const File& file)
{
    switch (file.reason) {
    case Reason::unsupported: return localized("tool_file_unsupported");
    case Reason::missing: return localized("tool_file_missing");
    case Reason::folder: return localized("tool_file_folder");
    case Reason::notRegular: return localized("tool_file_not_regular");
    case Reason::unreadable: return localized("tool_file_unreadable");
    case Reason::pictureUnreadable: return localized("tool_file_picture_unreadable");
    case Reason::correctionFailed: return localized("tool_file_correction_failed");
    case Reason::documentNotPrintable: return localized("tool_file_pdf_not_printable");
    case Reason::notSent: return localized("tool_file_not_sent").arg(file.detail);
    case Reason::serverUnreachable: return localized("tool_file_server_unreachable").arg(file.detail);
    case Reason::printerRemoved: return localized("tool_file_printer_removed");
    case Reason::serverSilent: return localized("tool_file_server_silent");
    }
    return QString();
}

// The display name, or the queue name where there is none. No value means that the set has no
// printer chosen, which setLine() words differently from a chosen printer that cannot be selected.
std::optional<QString> KRToolPrintReport::printerName(const KRToolSettingInfo& set)
{
    const auto& printer = set.printerInfo();
    if (!printer)
        return std::nullopt;
    return printer->displayName() ? printer->displayName() : printer->queueName();
}

// Once a general cause is known, the line leaves out the printer and says only what was not
// printed. Clip lines carry neither a set name nor a count.
QString KRToolPrintReport::setLine(const SetWithoutPrinter& set) const
{
    if (!mNoPrinterCause.isEmpty()) {
        return set.group == KRToolSettingInfo::Group::Clip
            ? localized("tool_clip_not_printed")
            : localized("tool_set_not_printed").arg(setName(set.group), QString::number(set.fileCount));
    }
    if (set.group == KRToolSettingInfo::Group::Clip) {
        return set.printerName ? localized("tool_clip_printer_missing").arg(*set.printerName)
                               : localized("tool_clip_no_printer");
    }
    return set.printerName
        ? localized("tool_set_printer_missing").arg(setName(set.group), *set.printerName, QString::number(set.fileCount))
        : localized("tool_set_no_printer").arg(setName(set.group), QString::number(set.fileCount));
}
