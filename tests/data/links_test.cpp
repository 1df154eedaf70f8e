#include "data/links.hpp"

#include <gtest/gtest.h>

namespace {

TEST(LinksTest, OnlyWebLinksToARealHostCount) {
    const struct {
        const char* url;
        bool configured;
    } cases[] = {
        {"https://links.oden-stall.jp/0/store", true},
        {"http://oden.example-shop.net/page?x=1", true},
        {"https://user@shop.jp:8443/a", true},
        {"", false},
        {"oden.jp/store", false},                // no scheme
        {"ftp://oden.jp/store", false},          // not a web link
        {"https://example.com/oden", false},     // reserved for examples
        {"https://www.EXAMPLE.org/x", false},    // in any case, any subdomain
        {"https://example.net", false},          //
        {"https://shop.example/x", false},       // reserved top-level names
        {"https://example.invalid/0/x", false},  //
        {"https://a.test/x", false},             //
        {"http://localhost/x", false},           // no dot: not a public host
        {"https://oden.jp/maker-placeholder", false},
        {"https:///path", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Yorrel::Json::IsConfiguredLink(c.url), c.configured) << c.url;
}

}  // namespace
