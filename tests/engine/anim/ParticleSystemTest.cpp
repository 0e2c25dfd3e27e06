/*
 * Drives a particle effect on a scene object, by whole scene frames or by calling Advance
 * directly, and compares its clock, counts and playing state with values worked out by hand. SetUp
 * hands over an effect that is already playing, so a test that needs another start stops it first
 * or builds a second one. Where a test does not change the settings, the sums rest on 10 particles
 * per second and a 5 s lifetime.
 */
#include "engine/anim/ParticleSystem.h"

#include <gtest/gtest.h>

#include <limits>

#include "AnimFixture.h"

using namespace engine;

namespace {

class ParticleSystemTest : public engine::testing::AnimFixture {
  protected:
    GameObject* object = nullptr;
    ParticleSystem* effect = nullptr;

    void SetUp() override {
        object = scene.CreateObject("Effect_Footprint");
        effect = object->AddComponent<ParticleSystem>();
    }
};

TEST_F(ParticleSystemTest, ReactivatingTheObjectRestartsTheEffect) {
    EXPECT_TRUE(effect->IsPlaying());  // plays on awake
    Frames(4, 0.25);                   // 1 s at 10 per second
    EXPECT_EQ(effect->ParticleCount(), 10);
    EXPECT_NEAR(effect->Time(), 1.0f, 1e-3f);

    object->SetActive(false);
    EXPECT_FALSE(effect->IsPlaying());
    EXPECT_EQ(effect->ParticleCount(), 0);
    Frames(5);

    object->SetActive(true);
    EXPECT_TRUE(effect->IsPlaying());
    EXPECT_EQ(effect->Time(), 0.0f);
    EXPECT_EQ(effect->EmittedCount(), 0);
    // Half a second gives 5 particles, so neither the 10 from before nor the inactive frames count
    // towards the restarted effect.
    Frames(2, 0.25);
    EXPECT_EQ(effect->ParticleCount(), 5);
}

TEST_F(ParticleSystemTest, ACycleWithoutLoopEndsWhenItsParticlesHaveDied) {
    effect->SetLoop(false);
    effect->SetDuration(1.0f);
    effect->SetStartDelay(0.5f);
    // Births are 0.05 s apart, so at the 1.5 s check the oldest survivor is 0.50 s old. A lifetime
    // of 0.52 keeps it clear of the limit, where float rounding could tip the count.
    effect->SetStartLifetime(0.52f);
    effect->SetEmissionRate(20.0f);
    // SetUp left the effect playing and Play would merely continue it, so it is stopped and
    // cleared to make the delay run from zero.
    effect->Stop(true);
    effect->Play();

    effect->Advance(0.4f);
    EXPECT_EQ(effect->ParticleCount(), 0);  // still in the delay
    effect->Advance(0.35f);                 // 0.25 s of emission
    EXPECT_EQ(effect->ParticleCount(), 5);
    effect->Advance(0.75f);  // 1.5: emission over, the last 0.5 s of particles live
    EXPECT_FALSE(effect->IsEmitting());
    EXPECT_TRUE(effect->IsPlaying());
    EXPECT_EQ(effect->EmittedCount(), 20);
    EXPECT_EQ(effect->ParticleCount(), 11);  // born from 1.0 on, 0.05 s apart
    effect->Advance(0.6f);
    EXPECT_EQ(effect->ParticleCount(), 0);
    EXPECT_FALSE(effect->IsPlaying());
    EXPECT_FALSE(effect->IsAlive());
}

TEST_F(ParticleSystemTest, StopLetsParticlesLiveOnUnlessCleared) {
    effect->Advance(1.0f);
    effect->Stop();
    EXPECT_FALSE(effect->IsPlaying());
    EXPECT_TRUE(effect->IsAlive());
    effect->Advance(1.0f);
    EXPECT_EQ(effect->ParticleCount(), 10);  // no new ones; lifetime is 5 s
    effect->Advance(5.0f);
    EXPECT_FALSE(effect->IsAlive());

    effect->Play();
    effect->Advance(1.0f);
    effect->Stop(true);
    EXPECT_EQ(effect->ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, PlayWhilePlayingGoesOnAndTheCapHolds) {
    effect->Advance(1.0f);
    effect->Play();
    EXPECT_EQ(effect->ParticleCount(), 10);
    effect->SetMaxParticles(12);
    // Ten more are due and none of the first ten has reached 5 s, so the cap alone holds the count
    // at 12.
    effect->Advance(1.0f);
    EXPECT_EQ(effect->ParticleCount(), 12);
    effect->SetEmissionRate(1e30f);  // absurd rates stay bounded by the cap
    effect->Advance(0.1f);
    EXPECT_EQ(effect->ParticleCount(), 12);
}

TEST_F(ParticleSystemTest, WithEmissionOffItPlaysItsCycleWithoutParticles) {
    effect->SetEmissionEnabled(false);
    Frames(4, 0.25);
    EXPECT_TRUE(effect->IsPlaying());
    EXPECT_EQ(effect->ParticleCount(), 0);
    effect->SetEmissionEnabled(true);
    // Only these 0.5 s emit. Had the silent second been saved up, the count would be 15 instead of
    // 5.
    Frames(2, 0.25);
    EXPECT_EQ(effect->ParticleCount(), 5);
}

TEST_F(ParticleSystemTest, BadSettingsKeepTheOldValue) {
    effect->SetDuration(-1.0f);
    effect->SetStartLifetime(std::numeric_limits<float>::quiet_NaN());
    effect->SetEmissionRate(-5.0f);
    EXPECT_EQ(effect->Duration(), 5.0f);
    EXPECT_EQ(effect->StartLifetime(), 5.0f);
    EXPECT_EQ(effect->EmissionRate(), 10.0f);
    effect->SetDuration(0.0f);
    EXPECT_GT(effect->Duration(), 0.0f);
}

TEST_F(ParticleSystemTest, WithoutPlayOnAwakeItWaitsForPlay) {
    GameObject* other = scene.CreateObject("Idle effect");
    // The object is inactive before the component arrives, so play on awake can be turned off
    // before the effect first wakes.
    other->SetActive(false);
    auto* quiet = other->AddComponent<ParticleSystem>();
    quiet->SetPlayOnAwake(false);
    other->SetActive(true);
    EXPECT_FALSE(quiet->IsPlaying());
    Frames(10);
    EXPECT_EQ(quiet->ParticleCount(), 0);
}

}  // namespace
