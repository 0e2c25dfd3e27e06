/*
 * Checks which log lines reach the engine's sink and how they are tagged, for classes that derive
 * from ClassExtension and for objects handed to LoggingBehaviour. Each test sets a level where it
 * needs one, logs through either way, and reads the result back from the fixture's LogCapture. The
 * level is global to GameLog, so the fixture resets it after each test.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/ClassExtension.h"
#include "core/GameLog.h"
#include "core/LoggingBehaviour.h"
#include "engine/base/Log.h"

namespace hx {

class GameData : public ClassExtension {};
class SpecialGameData : public GameData {};
// Not a ClassExtension: it is passed to LoggingBehaviour by pointer. The virtual destructor makes
// it polymorphic.
struct HouseController {
    virtual ~HouseController() = default;
};

namespace {

using engine::LogLevel;

class LoggingTest : public ::testing::Test {
  protected:
    void TearDown() override { GameLog::Reset(); }
    engine::LogCapture capture;
};

TEST_F(LoggingTest, ErrorLevelDropsInfoAndWarning) {
    GameLog::SetLevel(GameLogLevel::Error);
    GameData data;
    data.I("info {0}", 1);
    data.W("warn {0}", 2);
    data.E("broken {0}", 3);
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].level, LogLevel::Error);
    EXPECT_EQ(capture.Lines()[0].text, "[GameData] broken 3");
}

TEST_F(LoggingTest, LevelsMapOntoTheEngineSink) {
    GameData data;
    data.I("a");
    data.W("b");
    data.E("c");
    ASSERT_EQ(capture.Lines().size(), 3u);
    EXPECT_EQ(capture.Lines()[0].level, LogLevel::Info);
    EXPECT_EQ(capture.Lines()[1].level, LogLevel::Warning);
    EXPECT_EQ(capture.Lines()[1].text, "[GameData] b");
    EXPECT_EQ(capture.Lines()[2].level, LogLevel::Error);
}

TEST_F(LoggingTest, MostDerivedClassNameTagsTheLine) {
    SpecialGameData derived;
    // Logs through a reference to the base, so the tag must come from the object's dynamic type
    // and not from the declared one.
    const GameData& asBase = derived;
    asBase.E("x");
    EXPECT_EQ(capture.Lines().at(0).text, "[SpecialGameData] x");
}

TEST_F(LoggingTest, ExceptionFormNeedsErrorLevel) {
    GameData data;
    const std::runtime_error failure("disk full");
    // Exception is stricter than Error: the exception form of E is dropped here and passes once
    // the level is back at Error.
    GameLog::SetLevel(GameLogLevel::Exception);
    data.E(failure);
    EXPECT_TRUE(capture.Lines().empty());
    GameLog::SetLevel(GameLogLevel::Error);
    data.E(failure);
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].text, "[GameData] runtime_error : disk full\n ");
}

TEST_F(LoggingTest, NoneWritesNothing) {
    GameLog::SetLevel(GameLogLevel::None);
    GameData data;
    data.E("x");
    LoggingBehaviour::E(&data, "y");
    EXPECT_TRUE(capture.Lines().empty());
}

TEST_F(LoggingTest, LoggingBehaviourTagsWithTheComponentClass) {
    HouseController controller;
    LoggingBehaviour::I(&controller, "built {0} of {1}", 3, 10);
    LoggingBehaviour::W(&controller, "slow");
    // The level is checked at each call, so the two lines already captured stay and only the later
    // info is dropped.
    GameLog::SetLevel(GameLogLevel::Warning);
    LoggingBehaviour::I(&controller, "hidden");
    ASSERT_EQ(capture.Lines().size(), 2u);
    EXPECT_EQ(capture.Lines()[0].text, "[HouseController] built 3 of 10");
    EXPECT_EQ(capture.Lines()[1].level, LogLevel::Warning);
}

TEST_F(LoggingTest, BracesWithoutArgumentsAreWrittenUnchanged) {
    GameData data;
    // With no arguments the text is not treated as a format, so {name}, which is no valid index,
    // does no harm.
    data.E("value {0} and {name}");
    EXPECT_EQ(capture.Lines().at(0).text, "[GameData] value {0} and {name}");
}

}  // namespace
}  // namespace hx
