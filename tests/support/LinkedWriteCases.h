#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QString>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>

// Links that lead a writer of a user's file somewhere Qt's file classes would not go by themselves,
// and the check that the writer went where the links lead (see WNWriteTarget), for each writer's test.
// Each case lays out a folder and names the path written:
//   - "a link to a name that is not UTF-8": <folder>/<file> is a link to such a name;
//   - "a linked folder, then a link up out of it": <folder>/<linked> is a link to the folder
//     real/<linked>, in which <file> is a link to ../shared/<file>, so the kernel reaches
//     real/shared/<file> while a path cleaned as text reaches <folder>/shared/<file> (a folder that
//     exists, empty);
//   - the same with nothing at real/shared/<file> yet: the write makes it there.
namespace LinkedWriteCases {

// A writer under test: writes the path and answers whether it says it did, with its message when it
// failed (empty when it has none).
using Write = std::function<bool(const QString& path, QString& message)>;

struct Outcome
{
    bool reportsResult = true;   // false for a writer that answers nothing (the logger)
    bool reportsMessage = true;  // false for a writer that answers only true or false
    bool makesNewFiles = true;   // false for a writer that only adds to a file (the last case is left out)
};

inline std::string bytesOf(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every entry below the folder, relative to it, by the bytes of its name; a link as "name -> target".
inline std::set<std::string> entriesBelow(const std::filesystem::path& folder)
{
    std::set<std::string> entries;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        std::string name = entry.path().lexically_relative(folder).native();
        if (entry.is_symlink())
            name += " -> " + std::filesystem::read_symlink(entry.path()).native();
        entries.insert(name);
    }
    return entries;
}

// Lays out each case in a fresh folder, lets write write it and checks the outcome: the file the links
// lead to holds the new content (it is not "old" and not empty) and the write says so; every link stays
// as it was and nothing else appears or changes. The name that is not UTF-8 cannot be given to Qt's file
// classes, so a writer that goes through them refuses that case with a message naming the path (when it
// gives messages) and changes nothing; writesUndecodable says the writer replaces that file instead.
// makeFolder makes the folder a case is laid out in and answers it (each call a new, empty one, which
// is removed after the case); linked and file are the names of the linked folder and of the file written.
inline void expectWritesWhereTheLinksLead(const char* writerName, const Write& write, const Outcome& outcome,
                                          bool writesUndecodable, const std::function<QString()>& makeFolder,
                                          const QString& linked = QStringLiteral("conf"),
                                          const QString& file = QStringLiteral("s.json"))
{
    namespace fs = std::filesystem;
    const std::string linkedName = QFile::encodeName(linked).toStdString();
    const std::string fileName = QFile::encodeName(file).toStdString();
    const std::string undecodable = "old-\xe9t\xe9-" + fileName;  // Latin-1, not UTF-8
    const auto put = [](const fs::path& path, const std::string& content) { std::ofstream(path, std::ios::binary) << content; };
    struct Case
    {
        const char* name;
        bool oldFile;      // whether the file at the links' end holds "old" before the write
        bool undecodable;  // the first case
    };
    const Case cases[] = {
        {"a link to a name that is not UTF-8", true, true},
        {"a linked folder, then a link up out of it", true, false},
        {"a linked folder, then a link up out of it to a file not yet made", false, false},
    };
    for (const Case& c : cases) {
        if (!c.oldFile && !outcome.makesNewFiles)
            continue;
        const std::string name = std::string(writerName) + ", " + c.name;
        const fs::path folder = QFile::encodeName(makeFolder()).toStdString();
        fs::path intended;
        fs::path written;
        if (c.undecodable) {
            intended = folder / undecodable;
            fs::create_symlink(undecodable, folder / fileName);
            written = folder / fileName;
        } else {
            fs::create_directories(folder / "real" / linkedName);
            fs::create_directories(folder / "real" / "shared");
            fs::create_directories(folder / "shared");
            fs::create_directory_symlink(fs::path("real") / linkedName, folder / linkedName);
            fs::create_symlink(fs::path("..") / "shared" / fileName, folder / "real" / linkedName / fileName);
            intended = folder / "real" / "shared" / fileName;
            written = folder / linkedName / fileName;
        }
        if (c.oldFile)
            put(intended, "old");
        const std::set<std::string> before = entriesBelow(folder);
        const QString path = QFile::decodeName(QByteArray::fromStdString(written.native()));

        QString message;
        const bool reported = write(path, message);

        const bool expectWritten = !c.undecodable || writesUndecodable;
        if (outcome.reportsResult) {
            EXPECT_EQ(reported, expectWritten) << name << ": " << message.toStdString();
        }
        if (expectWritten) {
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(intended))) << name;
            const std::string content = bytesOf(intended);
            EXPECT_FALSE(content.empty() || content == "old") << name << ": \"" << content << "\"";
        } else {
            EXPECT_EQ(bytesOf(intended), "old") << name;
            if (outcome.reportsMessage) {
                EXPECT_TRUE(message.contains(path)) << name << ": " << message.toStdString();
            }
        }
        std::set<std::string> expected = before;
        if (!c.oldFile)
            expected.insert(intended.lexically_relative(folder).native());
        EXPECT_EQ(entriesBelow(folder), expected) << name << ": only the file the links lead to is written";
        fs::remove_all(folder);  // by the bytes of its names, which QDir cannot all give
    }
}

}  // namespace LinkedWriteCases
