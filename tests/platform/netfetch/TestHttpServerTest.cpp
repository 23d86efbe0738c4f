/*
 * Fetches over HTTP from a fixture server whose folder holds one file, with a second file placed
 * just beside that folder. The first must come back whole; requests that climb out, or match
 * nothing, must get a status other than 200.
 */
#include "NetfetchCore.h"

#include "TestHttpServer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using Reply = TestHttpServer::Reply;

// The fixture server hands out files below its folder only, and answers unknown paths with 404.
TEST(TestHttpServer, servesFixtureFilesButNothingOutsideTheirFolder)
{
    QTemporaryDir root;
    QDir(root.path()).mkpath("contents/sub");
    QFile inside(root.filePath("contents/sub/update info.json"));
    inside.open(QIODevice::WriteOnly);
    inside.write("{\"v\": 1}");
    inside.close();
    QFile outside(root.filePath("secret.txt"));
    outside.open(QIODevice::WriteOnly);
    outside.write("secret");
    outside.close();

    TestHttpServer server;
    server.serveDirectory("/files/", root.filePath("contents"));
    const NetfetchCore core;

    const NetfetchResult served = core.synchronousConnectionWithGet(server.url("/files/sub/update%20info.json"));
    ASSERT_TRUE(served.response);
    EXPECT_EQ(served.response->statusCode, 200);
    EXPECT_EQ(served.responseData, "{\"v\": 1}");

    // From contents one step up, or from contents/sub two steps up, leads to the folder of
    // secret.txt. The second path writes its dots as %2E, so a check made before decoding would
    // miss them.
    for (const char* path : {"/files/../secret.txt", "/files/sub/%2E%2E/%2E%2E/secret.txt", "/files/missing", "/elsewhere"}) {
        const NetfetchResult refused = core.synchronousConnectionWithGet(QUrl(server.baseUrl() + QString::fromLatin1(path)));
        ASSERT_TRUE(refused.response) << path;
        EXPECT_NE(refused.response->statusCode, 200) << path;
        EXPECT_NE(refused.responseData, "secret") << path;
    }
}
