#pragma once

#include "KRProjectInfo.h"
#include "WNError.h"
#include "KRRecordLists.h"
#include "KRTemplateInfo.h"

#include <QJsonArray>
#include <QString>

#include <functional>
#include <memory>

// An open project: its file, its pages (one design each, in page order), the template it was made
// from and the kind of file it came from. Opens project files (converting version 2 pages) and
// writes them.
//
// A project file is a zip archive holding "page.json" (the page folder names), "projectinfo.json",
// "BaseData" (the base template's folder), the background images, and one folder per page with its
// "_info.json", clip art, pattern files and, when included, one subfolder per photo file.
class KRTemplateProject
{
public:
    // The kinds of file the pages came from.
    enum OpenFileType : quint64 {
        notOpened = 0,
        version3Project = 1,       // saved by application version 3 or later
        version2Project = 2,       // version 2 pages converted on opening
        version3OlderProject = 3,  // version 3 pages saved by an older application or without a version
        discLabelDocument = 4,     // a document of the older disc-label product
    };

    KRTemplateProject() = default;
    // A project for the path; nothing is read until open().
    explicit KRTemplateProject(const QString& filePath);

    std::shared_ptr<KRTemplateInfo> templateInfoWithIndex(qsizetype index) const;
    void addTemplateInfo(const std::shared_ptr<KRTemplateInfo>& page);
    void removeTemplateInfoWithIndex(qsizetype index);
    // Swaps two pages; NO, with no change, unless both indexes are pages.
    bool exchangeTemplateAtIndex(qsizetype index, qsizetype withIndex);
    // The file name without its last five characters (".lcpx").
    QString jobName() const;

    // Why an open or a save failed (WNError::code).
    enum ErrorCode : int {
        notProjectFile = 1,     // the name ends in neither ".lcpx" nor ".discora2"
        unreadableFile = 2,     // missing, not a file, or not an archive that unpacks safely
        damagedProject = 3,     // the page list or a page cannot be read, or a document is damaged
        unsupportedFormat = 4,  // a disc-label document holding no label that can be converted
        notSaved = 5,           // the project file could not be written, or needs a name chosen first
    };

    // Opens the file by its extension ("lcpx" or "discora2", exactly); NO on any failure, also when
    // no page could be read, and then *error, when given, says why. The folder the file is unpacked
    // into is held by the pages (and their copies) and removed with the last of them; a refused file
    // leaves none.
    bool open(WNError* error = nullptr);
    // Writes the project file from the pages, after the saves started before it: the archive is
    // written straight into the file that replaces the earlier one (and what killed runs left in the
    // private temporary root is swept). Any failure keeps the earlier file as it was, shows the
    // save-failed alert with the cause (a full disk, a folder that cannot be written or no longer
    // exists, a placed photo, named, whose file or link is there but can no longer be read), fills
    // *error when given and answers NO. NO without writing (and without the alert) while the project needs the
    // save panel. A save of photo paths stores inside the project the photos whose path ends with the
    // run (a readable link of a name that is not UTF-8, a photo of an unpacked project), under
    // "<UUID>/<name>" as included photos are, and tells the user which, once per file and run (a
    // later save of the file names only photos stored so since); opening reads them back.
    bool save(WNError* error = nullptr);
    // Gets the outcome of a save in the background, on the thread that started it: no error when
    // the file was written.
    using SaveCompletion = std::function<void(const WNError& error)>;
    // The save of save() with its file work off the calling thread: the pages and the project
    // information are copied now, so that later edits stay out of this save; the photo files are
    // read, the archive written and the file replaced on the thread of project saves, which writes
    // one save after another in the order they were started. Once that has ended, done runs on
    // this thread (through its event loop) after the project information was updated or the
    // save-failed alert shown. While the project needs the save panel done runs at once with the
    // error of save().
    void saveInBackground(const SaveCompletion& done);
    // Blocks until every save started so far has written its file or failed; their completions may
    // still wait for the event loop.
    static void waitForSaves();
    // Removes the hidden files that saves of projects in the folder left when killed a day or more
    // ago (see KRFileReplacement::removeStaleLeftovers). Opening or saving a project does so for its
    // folder, off the calling thread; start-up for the folder of the last save.
    static void removeStaleSaveFiles(const QString& folder);
    // A project converted from an older document must be saved to a path the user chose in the
    // save panel before save() writes it.
    bool needsSavePanel() const { return mNeedsSavePanel; }
    // Saves to the chosen path, which becomes the project's; on failure path and need stay as they were.
    bool saveToChosenPath(const QString& path, WNError* error = nullptr);

    // ---- Steps of opening (each fails as open() does)
    bool openLCPXFormat(WNError* error = nullptr);
    bool openDiscora2Format(WNError* error = nullptr);
    bool loadDataWithDestPath(const QString& destination, const QJsonValue& directories, WNError* error = nullptr);
    static bool isSupportVersionWithPageDirectory(const QString& pageDirectory);
    // Reads "projectinfo.json" of the folder into the edit session (a new record when it is missing
    // or not an object).
    static void loadProjectInfo(const QString& destination);
    // From the edit session's record: saved by version 3 or later; photo files included.
    static bool isCreatedByVer3Orlater();
    static bool isIncludePhotoProject();
    // Whether this save includes the photo files (KRPhotoSaveFormatSetting, or a project that
    // included them).
    bool includePhotoFiles() const;

    // ---- Fields
    const KRRecordList<KRTemplateInfo>& templates() const { return mTemplates; }
    void setTemplates(const KRRecordList<KRTemplateInfo>& templates) { mTemplates = templates; }
    const std::shared_ptr<KRTemplateInfo>& baseTemplate() const { return mBaseTemplate; }
    void setBaseTemplate(const std::shared_ptr<KRTemplateInfo>& baseTemplate) { mBaseTemplate = baseTemplate; }
    const QString& filePath() const { return mFilePath; }
    void setFilePath(const QString& filePath) { mFilePath = filePath; }
    quint64 openFileType() const { return mOpenFileType; }
    void setOpenFileType(quint64 openFileType) { mOpenFileType = openFileType; }

private:
    KRRecordList<KRTemplateInfo> mTemplates;
    std::shared_ptr<KRTemplateInfo> mBaseTemplate;
    QString mFilePath;
    quint64 mOpenFileType = notOpened;
    bool mNeedsSavePanel = false;
};
