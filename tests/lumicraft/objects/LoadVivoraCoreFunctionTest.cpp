/*
 * Loads the engine library into a table of function pointers, expecting a good path to fill every
 * slot and a bad path or a null table to be refused.
 */
#include "LoadVivoraCoreFunction.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <cstring>

TEST(LoadVivoraCoreFunction, bindsEveryEntryFromTheEngineLibrary)
{
    VivoraCoreFunctionTable table;
    ASSERT_EQ(LoadVivoraCoreFunction(VIVORA_CORE_LIBRARY, &table), 0);
    // Views the table as 31 consecutive pointers. The size assertion stops the build if an entry
    // is added without extending the loop.
    const auto* entries = reinterpret_cast<void* const*>(&table);
    static_assert(sizeof(VivoraCoreFunctionTable) == 31 * sizeof(void*));
    for (int slot = 0; slot < 31; ++slot)
        EXPECT_NE(entries[slot], nullptr) << slot;
    EXPECT_EQ(table.fGetLevelFunc(nullptr), VIVORA_ERROR_INSTANCE);
    VivoraCoreRef engine = table.fCreateInstanceFunc();
    EXPECT_EQ(table.fSetLevelFunc(engine, 4), 0);
    EXPECT_EQ(table.fGetLevelFunc(engine), 4);
    table.fDeleteInstanceFunc(engine);
}

TEST(LoadVivoraCoreFunction, refusesWhatItMustNotLoad)
{
    QTemporaryDir dir;
    const QString writable = dir.filePath("libVivoraCore.so");
    ASSERT_TRUE(QFile::copy(VIVORA_CORE_LIBRARY, writable));
    // The bytes match the library that the first test loads, so the refusal cannot be blamed on
    // damaged content.
    QFile::setPermissions(writable, QFile::permissions(writable) | QFile::WriteOther);
    const QString cases[] = {QString(), "libVivoraCore.so", dir.filePath("missing.so"), writable};
    for (const QString& path : cases) {
        VivoraCoreFunctionTable table;
        EXPECT_EQ(LoadVivoraCoreFunction(path, &table), kVivoraCoreNotLoadable) << path.toStdString();
        EXPECT_EQ(table.fCreateInstanceFunc, nullptr);
    }
    EXPECT_EQ(LoadVivoraCoreFunction(VIVORA_CORE_LIBRARY, nullptr), kVivoraCoreNotLoadable);
}
