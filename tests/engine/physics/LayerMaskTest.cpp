/*
 * Checks the mapping between layer names and numbers and the masks built from them. The names are
 * state shared by all callers, so the fixture resets them after each test; otherwise a name set in
 * one test would be visible in the next.
 */
#include "engine/physics/LayerMask.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"

using namespace engine;

namespace {

class LayerMaskTest : public ::testing::Test {
  protected:
    void TearDown() override { LayerMask::ResetLayerNames(); }
};

TEST_F(LayerMaskTest, BuiltInNamesAndMasks) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
    EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
    EXPECT_EQ(LayerMask::NameToLayer(""), -1);
    EXPECT_EQ(LayerMask::LayerToName(4), "Water");
    EXPECT_EQ(LayerMask::LayerToName(3), "");
    EXPECT_EQ(LayerMask::LayerToName(32), "");
    EXPECT_EQ(LayerMask::LayerToName(-1), "");

    EXPECT_EQ(LayerMask::GetMask({"Default", "UI"}).Value(), (1u << 0) | (1u << 5));
    // Layer 2 is "Ignore Raycast", which the default raycast mask leaves out.
    EXPECT_FALSE(LayerMask::DefaultRaycastLayers().Contains(2));
    EXPECT_TRUE(LayerMask::DefaultRaycastLayers().Contains(31));
    EXPECT_TRUE(LayerMask::Everything().Contains(31));
    EXPECT_FALSE(LayerMask::Everything().Contains(32));
    EXPECT_FALSE(LayerMask::Everything().Contains(-1));
    // A layer outside 0 to 31 has no bit and gives the empty mask.
    EXPECT_EQ(LayerMask::OfLayer(40), LayerMask::Nothing());
    EXPECT_EQ(LayerMask::Everything().Without(3).With(3), LayerMask::Everything());
}

TEST_F(LayerMaskTest, UnknownNamesAreSkippedWithAWarning) {
    LogCapture log;
    // The unknown name adds no bit, so the known one still counts.
    EXPECT_EQ(LayerMask::GetMask({"UI", "Bricks"}), LayerMask::OfLayer(5));
    EXPECT_EQ(log.Count(LogLevel::Warning, "\"Bricks\""), 1);
}

TEST_F(LayerMaskTest, NamingRefusesOutOfRangeAndTakenNames) {
    LogCapture log;
    EXPECT_TRUE(LayerMask::SetLayerName(8, "Bricks"));
    EXPECT_EQ(LayerMask::NameToLayer("Bricks"), 8);
    EXPECT_FALSE(LayerMask::SetLayerName(9, "Bricks"));
    EXPECT_FALSE(LayerMask::SetLayerName(32, "Far"));
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_TRUE(LayerMask::SetLayerName(8, "Bricks"));  // renaming to its own name is fine
    // An empty name clears the slot, and the old name can no longer be found.
    EXPECT_TRUE(LayerMask::SetLayerName(8, ""));
    EXPECT_EQ(LayerMask::NameToLayer("Bricks"), -1);
}

}  // namespace
