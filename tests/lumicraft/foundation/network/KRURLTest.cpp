/*
 * Checks how KRURL appends query items to a base address: as name=value pairs joined by
 * ampersands, with nothing escaped.
 */
#include "network/KRURL.h"

#include <gtest/gtest.h>

TEST(KRURL, joinsItemsAsTheyStand)
{
    using Items = std::optional<QList<KRURLQueryItem>>;
    struct Case
    {
        const char* name;
        QString base;
        Items items;
        // No value means that no URL may come out, which is what an empty base gives even with
        // items.
        std::optional<QString> expected;
    } cases[] = {
        {"two items", "http://h/p", Items{{{"a", "1"}, {"b", "2"}}}, "http://h/p?a=1&b=2"},
        {"ampersand and space unescaped", "http://h/p", Items{{{"q", "x&y"}, {"s", "a b"}}}, "http://h/p?q=x&y&s=a b"},
        {"empty list ends in ?", "http://h/p", Items{QList<KRURLQueryItem>{}}, "http://h/p?"},
        {"no list gives the plain URL", "http://h/p", std::nullopt, "http://h/p"},
        {"no text gives none", "", Items{{{"a", "1"}}}, std::nullopt},
    };
    for (const Case& c : cases) {
        KRURL url = KRURL::URLWithString(c.base);
        // An empty list and no list differ: the first still adds the question mark.
        url.setQueryItems(c.items);
        const std::optional<QUrl> joined = url.urlWithQueryParameter();
        // Stops here on a mismatch, since the next step dereferences the expected text.
        ASSERT_EQ(joined.has_value(), c.expected.has_value()) << c.name;
        if (joined) {
            EXPECT_EQ(joined->toString(), *c.expected) << c.name;
        }
    }
}
