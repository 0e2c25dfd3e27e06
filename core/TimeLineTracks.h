// The game's clip kinds of cut-scenes (registered with the engine's TrackKindRegistry under
// their track names), tying a cut-scene to the rest of the game through the event bus:
//   DialogPlayTrack  - opens the dialog panel with the clip's sentences and holds the cut-scene
//                      ("OpenTimeLineDialog") until the panel closes ("OnDialogClose"), then
//                      resumes it ("CloseTimeLineDialog");
//   WaitEventTrack   - holds the cut-scene until the bus event named by the clip happens;
//   TrigEventTrack   - raises the named bus event when the clip starts ("PlayerSetFalse" and
//                      "PlayerSetTrue" also hide and show the player character);
//   TestTrack, TestControlTrack - test kinds.
// A dialog or wait clip holds a cut-scene at most once for the life of the played cut-scene.
#pragma once

#include <string>
#include <vector>

#include "engine/anim/ClipBehaviour.h"
#include "engine/reflect/Reflect.h"

namespace hx {

class DialogPlayBehaviour : public engine::ClipBehaviour {
  public:
    static constexpr const char* kTrack = "DialogPlayTrack";
    static constexpr const char* kPanel = "UIDialogLayer";

    std::vector<std::string> textList;
    std::string text;  // not used
    bool isShowingSentence = false;
    bool showed = false;

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(textList);
        HX_FIELD(text);
    }

    void OnClipStart(const engine::ClipContext& iContext) override;
    void ProcessFrame(const engine::ClipContext& iContext) override;
    void OnDestroy(const engine::ClipContext& iContext) override;
    ~DialogPlayBehaviour() override;

    // True while the cut-scene waits for the dialog panel to open.
    bool WaitingForPanel() const { return _waitingForPanel; }

  private:
    void OnDialogClose();
    void GiveUp(const std::string& iWhy);

    bool _waitingForPanel = false;
    bool _holding = false;
};

class WaitEventBehaviour : public engine::ClipBehaviour {
  public:
    static constexpr const char* kTrack = "WaitEventTrack";

    std::string Event;
    bool IsEventHappen = false;
    bool isPause = false;
    bool isShowed = false;

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(Event);
    }

    void OnCreate(const engine::ClipContext& iContext) override;
    void OnClipStart(const engine::ClipContext& iContext) override;
    void ProcessFrame(const engine::ClipContext& iContext) override;
    void OnDestroy(const engine::ClipContext& iContext) override;
    ~WaitEventBehaviour() override;

  private:
    void OnEvent();
    void Release();
};

class TrigEventBehaviour : public engine::ClipBehaviour {
  public:
    static constexpr const char* kTrack = "TrigEventTrack";

    std::string Event;
    bool isDestroyTrig = false;

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(Event);
        HX_FIELD(isDestroyTrig);
    }

    void OnClipStart(const engine::ClipContext& iContext) override;
    void OnDestroy(const engine::ClipContext& iContext) override;

  private:
    void Trigger();
};

// A playable test kind: its clips do nothing; PlayDialog logs the content as an error.
class TestTrackBehaviour : public engine::ClipBehaviour {
  public:
    static constexpr const char* kTrack = "TestTrack";
    static void PlayDialog(const std::string& iContent);
};

// A control test kind that adds nothing.
class TestControlTrackBehaviour : public engine::ClipBehaviour {
  public:
    static constexpr const char* kTrack = "TestControlTrack";
};

// Registers the kinds above (safe to repeat).
void RegisterTimeLineTracks();

}  // namespace hx
