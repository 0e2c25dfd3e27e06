// Shows SpriteFrames on its image one after the other, FPS frames a second, forward or in
// reverse, once or looping. Plays forward by itself when AutoPlay is set.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Object.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"

namespace hx {

class FrameAnimation : public engine::Component {
  public:
    engine::Handle<engine::ui::Image> ImageSource;
    std::vector<std::string> SpriteFrames;
    float FPS = 15.0f;
    bool Foward = true;
    bool AutoPlay = false;
    bool Loop = false;
    bool IsPlaying = false;
    int mCurFrame = 0;
    float mDelta = 0.0f;

    void Play();
    void PlayReverse();
    void Pause() { IsPlaying = false; }
    void Resume() { IsPlaying = true; }
    // Frame 0 shown, not playing.
    void Stop();
    // Frame 0 shown, playing forward.
    void Rewind();
    void SetSprite(int iIndex);
    int FrameCount() const { return static_cast<int>(SpriteFrames.size()); }

    // One frame of the animation (Update calls it).
    void Step(float iFrameTime);

    template <class V>
    void Reflect(V& v) {
        v.Field("SpriteFrames", SpriteFrames);
        v.Field("FPS", FPS);
        v.Field("Foward", Foward);
        v.Field("AutoPlay", AutoPlay);
        v.Field("Loop", Loop);
    }

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    bool _reported = false;
};

}  // namespace hx
