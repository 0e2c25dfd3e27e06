/*
 * Feeds argument lists to the command line parser and checks the options or the error text that
 * come back. One test covers the built-in flags in both spellings, one goes through a table of
 * refused inputs, and one registers further flags and reads them back through Extra, Has and the
 * usage text.
 */
#include "engine/app/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

// Values may follow as the next argument or after an equals sign, and the list mixes both. The
// verbose flag lowers the log threshold from Warning to Info, which the last check contrasts with
// an empty command line.
TEST(CommandLine, ParsesTheBuiltInFlags) {
    CommandLine cl;
    auto r = cl.Parse(std::vector<std::string>{"--headless", "--frames", "90", "--seconds=2.5",
                                               "--realtime", "--data-dir", "/d", "--assets=/a",
                                               "--verbose"});
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.frames, 90);
    EXPECT_EQ(r.options.seconds, 2.5);
    EXPECT_TRUE(r.options.realtime);
    EXPECT_EQ(r.options.dataDir, "/d");
    EXPECT_EQ(r.options.assetsDir, "/a");
    EXPECT_EQ(r.options.LogThreshold(), LogLevel::Info);
    EXPECT_FALSE(r.options.help);
    EXPECT_EQ(CommandLine().Parse(std::vector<std::string>{}).options.LogThreshold(),
              LogLevel::Warning);
}

TEST(CommandLine, RefusesWhatItDoesNotKnow) {
    // Each error is a fragment that the message must contain. A value that begins with two dashes
    // counts as forgotten, while "-3" with one dash is taken as the value and then fails as a
    // number. For "--bogus=1" the message names the flag without its value.
    struct Case {
        std::vector<std::string> args;
        std::string error;
    } cases[] = {
        {{"--bogus"}, "unknown flag --bogus"},
        {{"--bogus=1"}, "unknown flag --bogus"},
        {{"file.txt"}, "unexpected argument"},
        {{"--frames"}, "needs a value N"},
        {{"--frames", "-3"}, "whole number"},
        {{"--frames", "3x"}, "whole number"},
        {{"--seconds", "nan"}, "number of seconds"},
        {{"--seconds", "-1"}, "number of seconds"},
        {{"--headless=yes"}, "takes no value"},
        {{"--data-dir="}, "needs a folder"},
        // A value that is the next flag: the value was forgotten.
        {{"--data-dir", "--verbose"}, "--data-dir needs a value DIR, not \"--verbose\""},
        {{"--data-dir=--verbose"}, "--data-dir needs a value DIR, not \"--verbose\""},
        {{"--assets", "--headless"}, "--assets needs a value DIR, not \"--headless\""},
        {{"--frames", "--seconds", "3"}, "--frames needs a value N, not \"--seconds\""},
    };
    // One parser serves all the cases, so a failed Parse must leave nothing behind that changes
    // the next result.
    CommandLine cl;
    for (const auto& c : cases) {
        auto r = cl.Parse(c.args);
        EXPECT_FALSE(r.ok) << c.args[0];
        EXPECT_NE(r.error.find(c.error), std::string::npos) << c.args[0] << ": " << r.error;
    }
}

TEST(CommandLine, ExtraFlagsFromOtherModules) {
    CommandLine cl;
    EXPECT_TRUE(cl.AddFlag("--screenshot", "FILE", "write a PNG of the last frame"));
    EXPECT_TRUE(cl.AddFlag("--mute", "", "no sound"));
    // AddFlag refuses a name that a built-in flag already uses, and one that does not start with
    // dashes.
    EXPECT_FALSE(cl.AddFlag("--frames", "N", "taken"));
    EXPECT_FALSE(cl.AddFlag("screenshot", "", "no dashes"));
    // A registered flag follows the same forgotten-value rule as the built-in ones: the next flag
    // is not swallowed as a file name.
    auto missing = cl.Parse(std::vector<std::string>{"--screenshot", "--mute"});
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(missing.error, "--screenshot needs a value FILE, not \"--mute\"");
    auto r = cl.Parse(std::vector<std::string>{"--screenshot", "out.png", "--mute"});
    ASSERT_TRUE(r.ok) << r.error;
    ASSERT_NE(r.options.Extra("--screenshot"), nullptr);
    EXPECT_EQ(*r.options.Extra("--screenshot"), "out.png");
    EXPECT_TRUE(r.options.Has("--mute"));
    EXPECT_FALSE(r.options.Has("--other"));
    std::string usage = cl.Usage("game");
    EXPECT_NE(usage.find("usage: game"), std::string::npos);
    EXPECT_NE(usage.find("--screenshot FILE"), std::string::npos);
    EXPECT_NE(usage.find("--frames N"), std::string::npos);
}
