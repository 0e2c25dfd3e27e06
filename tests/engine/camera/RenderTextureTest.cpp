/*
 * Exercises the static pool of temporary render textures: asking, giving back, asking again and
 * misuse, along with textures constructed outside the pool. The pool outlives a single test, so
 * the fixture empties it after each one, and the checks on the number in use rely on that.
 */
#include "engine/camera/RenderTexture.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"

using namespace engine;

namespace {

class RenderTextureTest : public ::testing::Test {
  protected:
    void TearDown() override { RenderTexture::ClearTemporaryPool(); }
};

TEST_F(RenderTextureTest, TemporariesAreReusedByDescription) {
    RenderTexture* a = RenderTexture::GetTemporary(750, 1334, 32);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Width(), 750);
    EXPECT_EQ(a->Height(), 1334);
    EXPECT_EQ(a->DepthBits(), 32);
    EXPECT_TRUE(a->IsTemporary());
    RenderTexture* b = RenderTexture::GetTemporary(750, 1334, 32);
    EXPECT_NE(a, b);  // a is still in use
    EXPECT_EQ(RenderTexture::TemporaryInUseCount(), 2);

    // Leaves one free texture in the pool: the request with depth 24 must pass it over and the one
    // with depth 32 must take it.
    RenderTexture::ReleaseTemporary(a);
    EXPECT_EQ(RenderTexture::GetTemporary(750, 1334, 24) == a, false);  // other depth
    EXPECT_EQ(RenderTexture::GetTemporary(750, 1334, 32), a);           // same description
}

TEST_F(RenderTextureTest, BadRequestsAndReleasesAreRefused) {
    LogCapture log;
    EXPECT_EQ(RenderTexture::GetTemporary(0, 10, 24), nullptr);
    EXPECT_EQ(RenderTexture::GetTemporary(10, 10, 8), nullptr);
    RenderTexture* t = RenderTexture::GetTemporary(10, 10);
    RenderTexture::ReleaseTemporary(t);
    RenderTexture::ReleaseTemporary(t);  // twice
    RenderTexture own(4, 4);
    RenderTexture::ReleaseTemporary(&own);  // not from the pool
    RenderTexture::ReleaseTemporary(nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 4);
    EXPECT_EQ(RenderTexture::TemporaryInUseCount(), 0);
}

// A constructor cannot answer with null as GetTemporary does, so it corrects the values: width -5
// becomes 1 and depth 12 becomes 24, with one error for each.
TEST_F(RenderTextureTest, AnOwnTextureMendsABadDescription) {
    LogCapture log;
    RenderTexture t(-5, 20, 12);
    EXPECT_EQ(t.Width(), 1);
    EXPECT_EQ(t.Height(), 20);
    EXPECT_EQ(t.DepthBits(), 24);
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

TEST_F(RenderTextureTest, ReleasedMeansGivenBackToThePool) {
    RenderTexture* a = RenderTexture::GetTemporary(16, 16, 24);
    RenderTexture* b = RenderTexture::GetTemporary(16, 16, 24);
    ASSERT_NE(a->Id(), b->Id());
    EXPECT_FALSE(a->IsReleased());
    RenderTexture::ReleaseTemporary(a);
    EXPECT_TRUE(a->IsReleased());
    EXPECT_EQ(RenderTexture::GetTemporary(16, 16, 24), a);
    EXPECT_FALSE(a->IsReleased());
    const RenderTexture own(4, 4);
    EXPECT_FALSE(own.IsReleased());
}

TEST_F(RenderTextureTest, ClearingThePoolEmptiesHandles) {
    Handle<RenderTexture> held = RenderTexture::GetTemporary(8, 8, 16);
    ASSERT_TRUE(held);
    // Clearing takes textures that are still in use too, so code that keeps one across a clear
    // needs a handle, not a raw pointer.
    RenderTexture::ClearTemporaryPool();
    EXPECT_FALSE(held);
}

}  // namespace
