/*
 * Update feeds the frame time to Step, which gathers it in mDelta and moves mCurFrame by one, in
 * the direction of Foward, once more than 1 / FPS has passed. Play and PlayReverse keep the
 * current frame; Stop and Rewind go back to frame 0.
 */
#include "core/FrameAnimation.h"

#include "core/LoggingBehaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"

namespace hx {

void FrameAnimation::Awake() {
    ImageSource = GetComponent<engine::ui::Image>();
}

void FrameAnimation::Start() {
    if (AutoPlay) {
        Play();
    }
}

void FrameAnimation::Play() {
    Foward = true;
    IsPlaying = true;
}

void FrameAnimation::PlayReverse() {
    Foward = false;
    IsPlaying = true;
}

void FrameAnimation::Stop() {
    mCurFrame = 0;
    SetSprite(0);
    IsPlaying = false;
}

void FrameAnimation::Rewind() {
    mCurFrame = 0;
    SetSprite(0);
    Play();
}

void FrameAnimation::SetSprite(int iIndex) {
    engine::ui::Image* image = ImageSource.Get();
    if (image != nullptr && iIndex >= 0 && iIndex < FrameCount()) {
        image->SetSprite(SpriteFrames[static_cast<std::size_t>(iIndex)]);
    }
}

void FrameAnimation::Update() {
    Step(GetScene()->GetTime().DeltaTime());
}

void FrameAnimation::Step(float iFrameTime) {
    if (!IsPlaying || FrameCount() == 0) {
        return;
    }
    // Written as a negation so that a NaN is refused too; _reported limits the message to once per
    // component.
    if (!(FPS > 0.0f)) {
        if (!_reported) {
            _reported = true;
            LoggingBehaviour::E(this, "Update():FPS must be above 0 ({0}) (Name:{1})", FPS,
                                GetGameObject()->Name());
        }
        return;
    }
    mDelta += iFrameTime;
    if (!(mDelta > 1.0f / FPS)) {
        return;
    }
    // The excess is not carried over: at FPS 15 and frames of 0.05 s, every second frame advances
    // one sprite.
    mDelta = 0.0f;
    mCurFrame += Foward ? 1 : -1;
    if (mCurFrame >= FrameCount()) {
        if (Loop) {
            mCurFrame = 0;
        } else {
            // The last sprite stays shown. Play from here ends again at the next step, so a
            // forward replay needs Rewind.
            mCurFrame = FrameCount() - 1;
            IsPlaying = false;
        }
    } else if (mCurFrame < 0) {
        if (Loop) {
            mCurFrame = FrameCount() - 1;
        } else {
            mCurFrame = 0;
            IsPlaying = false;
        }
    }
    SetSprite(mCurFrame);
}

}  // namespace hx
