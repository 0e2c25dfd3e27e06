// Plays a cut-scene (TimelineAsset) on its GameObject. Play makes one behaviour per clip of
// every track whose kind is registered (TrackKindRegistry) and calls their OnCreate; each frame
// while playing, the time moves on by the scaled delta time, clips the time has reached get
// OnClipStart once, and clips the time is inside get ProcessFrame. A clip that one frame steps
// over entirely still gets its OnClipStart and one ProcessFrame, so no clip is skipped. At the
// end of the duration, or on Stop, every behaviour gets OnDestroy and the time goes back to 0.
//
// Within a frame, callbacks go track by track, clip by clip. Play on a paused director resumes
// it. The first frame after Play is evaluated at time 0.
// Callbacks may pause, resume or stop the director, or destroy its object.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/ClipBehaviour.h"
#include "engine/anim/TimelineAsset.h"
#include "engine/scene/Component.h"

namespace engine {

class Director : public Component {
  public:
    enum class PlayState { Stopped, Playing, Paused };
    // What happens at the end of the duration: None stops (the time goes back to 0), Hold keeps
    // playing on the last frame (the time stays at the duration) until Stop.
    enum class WrapMode { None, Hold };

    Director() = default;
    ~Director() override;

    // Stops what plays and takes the new cut-scene.
    void SetAsset(std::shared_ptr<const TimelineAsset> asset);
    const std::shared_ptr<const TimelineAsset>& Asset() const { return asset_; }
    // Plays in the first frame's start phase (true by default).
    bool PlayOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }

    void Play();
    void Pause();
    void Resume();
    void Stop();

    PlayState State() const { return state_; }
    bool IsPlaying() const { return state_ == PlayState::Playing; }
    WrapMode GetWrapMode() const { return wrapMode_; }
    void SetWrapMode(WrapMode mode) { wrapMode_ = mode; }
    // Seconds into the cut-scene (0 when stopped).
    double Time() const { return time_; }
    double Duration() const { return asset_ ? asset_->Duration() : 0.0; }

    // Moves a playing cut-scene on by dt seconds, as one frame's update does.
    void Advance(double dt);

    // A template names its cut-scene by resource path ("TimeLine/Intro" for
    // resources/TimeLine/Intro.json); it is read when the director starts without one.
    const std::string& TimelineResource() const { return timelineResource_; }
    void SetTimelineResource(std::string path) { timelineResource_ = std::move(path); }

    template <class V>
    void Reflect(V& v) {
        v.Field("timeline", timelineResource_);
        v.Field("playOnAwake", playOnAwake_);
    }

  protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    struct Played {
        const TimelineTrack* track = nullptr;
        const TimelineClip* clip = nullptr;
        std::unique_ptr<ClipBehaviour> behaviour;
        bool started = false;
        bool ended = false;
    };

    ClipContext Context(const Played& p, double deltaTime);
    void TearDown();

    std::shared_ptr<const TimelineAsset> asset_;
    std::shared_ptr<const TimelineAsset> playing_;  // keeps the clips of played_ alive
    std::vector<Played> played_;
    PlayState state_ = PlayState::Stopped;
    bool playOnAwake_ = true;
    WrapMode wrapMode_ = WrapMode::None;
    std::string timelineResource_;
    double time_ = 0.0;
    bool fresh_ = false;  // the next step evaluates time 0
    int depth_ = 0;       // callbacks running
    bool stopPending_ = false;
    bool tearingDown_ = false;
};

}  // namespace engine
