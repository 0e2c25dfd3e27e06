// The behaviour of one played clip of a cut-scene. A game-defined clip kind derives from it and
// overrides the callbacks it needs; the director makes one per clip when it starts playing and
// calls, in order: OnCreate (all clips, at Play), OnClipStart (when the time reaches the clip),
// ProcessFrame (each frame while the time is inside the clip), OnDestroy (all clips, when the
// cut-scene stops or ends).
#pragma once

namespace engine {

class Director;
struct TimelineClip;
struct TimelineTrack;

struct ClipContext {
    Director* director = nullptr;
    const TimelineTrack* track = nullptr;
    const TimelineClip* clip = nullptr;
    double time = 0.0;       // the cut-scene's time
    double clipTime = 0.0;   // seconds since the clip's start (0 before it)
    double deltaTime = 0.0;  // how far the cut-scene moved in this frame
};

class ClipBehaviour {
  public:
    virtual ~ClipBehaviour() = default;

    virtual void OnCreate(const ClipContext& context) { (void)context; }
    virtual void OnClipStart(const ClipContext& context) { (void)context; }
    virtual void ProcessFrame(const ClipContext& context) { (void)context; }
    virtual void OnDestroy(const ClipContext& context) { (void)context; }
};

}  // namespace engine
