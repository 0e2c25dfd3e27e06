/*
 * Checks the text Format returns: which brace sequences it replaces or keeps, and how different
 * argument types print.
 */
#include "core/Format.h"

#include <gtest/gtest.h>

namespace hx {
namespace {

TEST(FormatTest, ReplacesPlaceholdersAndKeepsInvalidBraces) {
    struct Case {
        std::string fmt;
        std::string expected;
    };
    // The arguments are "a" and 7; doubled braces are an escape, so {{0}} gives {0}, not {a}.
    const Case cases[] = {
        {"[{0}] {1}", "[a] 7"},     {"{1}{0}{1}", "7a7"}, {"{{0}} {0}", "{0} a"},
        {"{2} stays", "{2} stays"},  // no third argument
        {"{x} {", "{x} {"},         {"{}", "{}"},         {"no placeholders", "no placeholders"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Format(c.fmt, "a", 7), c.expected) << c.fmt;
    }
}

TEST(FormatTest, ArgumentKinds) {
    // A bool prints capitalised, and 1.5 gets no padding zeros.
    EXPECT_EQ(Format("{0} {1} {2} {3}", true, 1.5, -3, std::string("s")), "True 1.5 -3 s");
}

}  // namespace
}  // namespace hx
