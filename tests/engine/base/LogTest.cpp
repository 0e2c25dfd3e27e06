/*
 * Checks the threshold filter and the capture object that collects log lines while it lives.
 * Threshold and writer are static state shared by all tests.
 */
#include "engine/base/Log.h"

#include <gtest/gtest.h>

using engine::Log;
using engine::LogCapture;
using engine::LogLevel;

TEST(Log, ThresholdDropsMoreVerboseLines) {
    LogCapture capture;
    Log::SetThreshold(LogLevel::Warning);
    Log::Info("hidden");
    Log::Warning("shown warning");
    Log::Error("shown error");
    ASSERT_EQ(capture.Lines().size(), 2u);
    EXPECT_EQ(capture.Count(LogLevel::Warning, "shown"), 1);
    EXPECT_EQ(capture.Count(LogLevel::Error, "shown"), 1);
    EXPECT_FALSE(capture.Contains("hidden"));
}

TEST(Log, CaptureRestoresThePreviousWriterAndThreshold) {
    Log::SetThreshold(LogLevel::Error);
    {
        LogCapture outer;
        {
            LogCapture inner;
            // An Info line gets through although the threshold was set to Error, so a new capture
            // must lower it.
            Log::Info("inner");
            EXPECT_TRUE(inner.Contains("inner"));
        }
        Log::Info("outer");
        EXPECT_TRUE(outer.Contains("outer"));
        EXPECT_FALSE(outer.Contains("inner"));
    }
    EXPECT_EQ(Log::Threshold(), LogLevel::Error);
    // Leaves Info behind for tests that run later.
    Log::SetThreshold(LogLevel::Info);
}
