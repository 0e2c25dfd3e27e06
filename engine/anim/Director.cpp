/*
 * Runs a cut-scene as a small state machine over per-clip behaviours. Play pins the asset, builds
 * the behaviours and announces them; Advance moves the clock and hands out the frame callbacks;
 * Stop rewinds and leads to TearDown, which says goodbye to them. Since callbacks may call back
 * into the director, depth_ marks that a callback loop is running, and a Stop made then only sets
 * stopPending_, which the loop acts on once it has unwound. The list of played clips therefore
 * keeps its shape while it is being walked.
 */
#include "engine/anim/Director.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/TrackKindRegistry.h"
#include "engine/assets/AssetManager.h"
#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

namespace engine {

Director::~Director() = default;

void Director::SetAsset(std::shared_ptr<const TimelineAsset> asset) {
    Stop();
    asset_ = std::move(asset);
}

ClipContext Director::Context(const Played& p, double deltaTime) {
    ClipContext c;
    c.director = this;
    c.track = p.track;
    c.clip = p.clip;
    c.time = time_;
    c.clipTime = std::max(0.0, time_ - p.clip->start);
    c.deltaTime = deltaTime;
    return c;
}

void Director::Play() {
    if (state_ == PlayState::Paused) {
        state_ = PlayState::Playing;
        return;
    }
    if (state_ == PlayState::Playing) {
        return;
    }
    if (!asset_) {
        Log::Warning("[Director] \"" + Name() + "\" has no cut-scene to play");
        return;
    }
    // A new play would refill the list that the unfinished stop still has to tear down, so it is
    // refused until that is done.
    if (stopPending_ || tearingDown_) {
        Log::Warning("[Director] \"" + Name() + "\": Play while the last play is being stopped");
        return;
    }
    // Each Played holds raw pointers into this asset. Holding it apart from asset_ lets SetAsset
    // swap the cut-scene from a callback without leaving them dangling.
    playing_ = asset_;
    played_.clear();
    for (const TimelineTrack& track : playing_->Tracks()) {
        if (track.muted) {
            continue;
        }
        const TrackKindRegistry::Factory* factory = TrackKindRegistry::Instance().Find(track.kind);
        if (factory == nullptr) {
            Log::Error("[Director] \"" + Name() + "\": unknown track kind \"" + track.kind +
                       "\"; track \"" + track.name + "\" is not played");
            continue;
        }
        for (const TimelineClip& clip : track.clips) {
            std::string problem;
            Played p;
            p.track = &track;
            p.clip = &clip;
            p.behaviour = (*factory)(clip.fields, &problem);
            // A reported problem does not by itself drop the clip; only a null behaviour does.
            if (!problem.empty()) {
                Log::Error("[Director] \"" + Name() + "\": clip \"" + clip.name + "\" of track \"" +
                           track.name + "\": " + problem);
            }
            if (p.behaviour) {
                played_.push_back(std::move(p));
            }
        }
    }
    state_ = PlayState::Playing;
    time_ = 0.0;
    fresh_ = true;

    // The state is already Playing and the list complete here, so an OnCreate that calls Stop ends
    // the loop early and the teardown follows below.
    ++depth_;
    for (std::size_t i = 0; i < played_.size() && !stopPending_; ++i) {
        played_[i].behaviour->OnCreate(Context(played_[i], 0.0));
    }
    --depth_;
    if (stopPending_) {
        TearDown();
    }
}

void Director::Pause() {
    if (state_ == PlayState::Playing) {
        state_ = PlayState::Paused;
    }
}

void Director::Resume() {
    if (state_ == PlayState::Paused) {
        state_ = PlayState::Playing;
    }
}

void Director::Stop() {
    // Both parts matter: a play whose tracks gave no behaviours still has a state and time to
    // reset. During teardown the list is already empty, so a Stop from OnDestroy returns here.
    if (state_ == PlayState::Stopped && played_.empty()) {
        return;
    }
    state_ = PlayState::Stopped;
    time_ = 0.0;
    fresh_ = false;
    if (depth_ > 0) {
        stopPending_ = true;  // torn down once the running callbacks return
        return;
    }
    TearDown();
}

void Director::TearDown() {
    if (tearingDown_) {
        return;
    }
    tearingDown_ = true;
    stopPending_ = false;
    // The behaviours move to a local list so that callbacks reaching the director see an empty
    // one, and keep holds the asset because Context still hands out its tracks and clips. Stop has
    // already zeroed the time, so OnDestroy sees 0.
    std::vector<Played> ending = std::move(played_);
    played_.clear();
    std::shared_ptr<const TimelineAsset> keep = std::move(playing_);
    for (Played& p : ending) {
        p.behaviour->OnDestroy(Context(p, 0.0));
    }
    tearingDown_ = false;
}

void Director::Advance(double dt) {
    if (state_ != PlayState::Playing || !playing_) {
        return;
    }
    // Written as a negation so that NaN is caught too. A rejected step becomes 0 and the frame is
    // still evaluated.
    if (!(dt >= 0.0) || std::isinf(dt)) {
        dt = 0.0;
    }
    const double step = fresh_ ? 0.0 : dt;
    fresh_ = false;
    const double duration = playing_->Duration();
    const double before = time_;
    // Clamping to the duration means moved can be less than dt: from 9.9 with dt 0.3 and a
    // duration of 10, callbacks get about 0.1.
    time_ = std::min(time_ + step, duration);
    const double moved = time_ - before;

    ++depth_;
    for (std::size_t i = 0; i < played_.size() && !stopPending_; ++i) {
        Played& p = played_[i];
        if (p.ended) {
            continue;
        }
        if (!p.started) {
            if (time_ < p.clip->start) {
                continue;
            }
            p.started = true;
            p.behaviour->OnClipStart(Context(p, moved));
            if (stopPending_) {
                break;
            }
            // A clip from 2.0 to 2.1 is stepped over when the time goes from 1.95 to 2.2.
            if (time_ >= p.clip->End()) {
                // Stepped over (or of no length): one frame of it all the same.
                p.behaviour->ProcessFrame(Context(p, moved));
                p.ended = true;
                continue;
            }
        }
        // The end is exclusive: a clip that was already running gets no frame at or past its end.
        if (time_ < p.clip->End()) {
            p.behaviour->ProcessFrame(Context(p, moved));
        } else {
            p.ended = true;
        }
    }
    --depth_;
    if (stopPending_) {
        TearDown();
        return;
    }
    // The state is checked again because a callback may have paused on the last frame; the play
    // then ends on the first Advance after it resumes.
    if (state_ == PlayState::Playing && time_ >= duration && wrapMode_ == WrapMode::None) {
        Stop();  // the end
    }
}

void Director::Start() {
    if (!asset_ && !timelineResource_.empty()) {
        std::string error;
        AssetPtr file =
            AssetManager::Instance().Fetch(AssetRequest::FromResources(timelineResource_), &error);
        std::shared_ptr<const TimelineAsset> asset;
        if (file != nullptr && file->Json() != nullptr) {
            asset = TimelineAsset::FromDocument(*file->Json(), &error);
        } else if (file != nullptr) {
            error = "not a JSON file";
        }
        if (asset == nullptr) {
            Log::Error("[Director] \"" + Name() + "\": cut-scene \"" + timelineResource_ +
                       "\" cannot be read: " + error);
        } else {
            SetAsset(std::move(asset));
        }
    }
    // Play would resume a paused director, so only a stopped one is started here.
    if (playOnAwake_ && asset_ && state_ == PlayState::Stopped) {
        Play();
    }
}

void Director::Update() {
    if (Scene* scene = GetScene()) {
        Advance(scene->GetTime().DeltaTimeAsDouble());
    }
}

void Director::OnDestroy() {
    Stop();
}

}  // namespace engine
