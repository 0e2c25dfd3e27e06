// The players' name rule: what a typed name gives, and what is kept of a received one.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/ProfileName.h"

namespace hx {
namespace {

TEST(ProfileNameTest, ATypedNameIsCleanedAndMustBeOneToSixteenCharacters) {
    std::string wide;
    for (int i = 0; i < 16; ++i) {
        wide += "\xE5\x90\x8D";
    }
    const struct {
        std::string typed;
        std::optional<std::string> name;
    } cases[] = {
        {"", std::nullopt},
        {" ", std::nullopt},
        {" \t\n ", std::nullopt},
        {"\xE3\x80\x80", std::nullopt},  // an ideographic space alone
        {"a", "a"},
        {"  Ann  ", "Ann"},
        {"Ann\tLee", "AnnLee"},
        {"<color=red>X</color>", "color=redX/color"},
        {"<>", std::nullopt},
        {"\xE2\x80\x8B"
         "Bo",
         "Bo"},  // zero-width space
        {"\xE2\x80\xAE"
         "evil",
         "evil"},                    // direction override
        {"Zo\xC3", "Zo"},            // a cut UTF-8 sequence
        {"\xC0\xAF", std::nullopt},  // an overlong form
        {std::string(16, 'x'), std::string(16, 'x')},
        {std::string(17, 'x'), std::nullopt},
        {std::string(10'000, 'x'), std::nullopt},
        {wide, wide},  // sixteen characters of three bytes each
        {wide + "x", std::nullopt},
        {"  " + std::string(16, 'y') + "\x01  ", std::string(16, 'y')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.substr(0, 40));
        EXPECT_EQ(ProfileName::Clean(c.typed), c.name);
    }
}

TEST(ProfileNameTest, AReceivedNameIsCutToSixteenCharacters) {
    const struct {
        std::string received;
        std::string kept;
    } cases[] = {
        {"", ""},
        {"\x01\x02", ""},
        {"  Tess ", "Tess"},
        {std::string(10'000, 'z'), std::string(16, 'z')},
        {"fifteen letters x", "fifteen letters"},  // the blank at the cut goes too
        {"\xE5\x90\x8D\xE5\x89\x8D\xFF", "\xE5\x90\x8D\xE5\x89\x8D"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.received.substr(0, 40));
        EXPECT_EQ(ProfileName::Cut(c.received), c.kept);
    }
}

}  // namespace
}  // namespace hx
