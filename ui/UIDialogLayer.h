// The dialog panel: shows a queue of sentences one after another in its typer (whole at once);
// the continue button confirms the shown sentence and the next one follows; after the last one
// the panel closes and raises "OnDialogClose" (cut-scenes wait for it). Sentences appended while
// it is open are shown in turn. Opened within a second of the last dialog's close it shows at
// once, else after the length of its opening clip "UIDialogLayer". Its step has ended once it
// is hidden or closed.
#pragma once

#include <string>
#include <vector>

#include "core/IGuideChecker.h"
#include "core/Panel.h"
#include "core/PanelData.h"
#include "core/PanelMarkers.h"
#include "engine/base/Object.h"
#include "engine/routine/Routine.h"

namespace engine {
class Animator;
class GameObject;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace hx {

class TextTyper;

class UIDialogLayerData : public PanelData {
  public:
    // One sentence, shown when the list is empty.
    std::string sentence;
    std::vector<std::string> sentenceList;
};

class UIDialogLayer : public Panel, public IGuideChecker, public IAniShow {
  public:
    static constexpr const char* NAME = "UIDialogLayer";
    // The opening clip of the panel's animator.
    static constexpr const char* kClip = "UIDialogLayer";
    // A dialog opened less than this many seconds after the last close shows at once.
    static constexpr float kQuickShowSeconds = 1.0f;

    // The game time (seconds since start) at which a dialog panel last closed; shared by all.
    static inline float LastClose = -1000.0f;
    // The box's height and its centre's distance from the bottom (its place in the layout) or
    // from the top (its place while a pointer is beneath), in layout units.
    static constexpr float kHeight = 300.0f;
    static constexpr float kBottomCentre = 210.0f;
    static constexpr float kTopCentre = 380.0f;

    // The continue button: the shown sentence is confirmed (the next follows on the next frame).
    void nextSentence();
    // Appends a sentence to the queue; an empty one is ignored.
    void AddSentence(const std::string& iSentence);
    void ShowAni() override;
    bool CheckGuideStepEnd() override { return isClose; }

    // A dialog panel is open and in sight (its opening wait is over).
    static bool Showing();
    // The sentence being shown ("" past the queue).
    std::string ShownSentence() const;
    int SentenceIndex() const { return sentenceIndex; }
    const std::vector<std::string>& SentenceList() const { return sentenceList; }
    engine::ui::Button* ContinueButton() const { return btn_continue.Get(); }
    // Whether the box stands at the top of the screen, clear of a click the tutorial points at
    // beneath its place at the bottom.
    bool AtTop() const { return _atTop; }

  protected:
    void InitUI(const UIDataPtr& iData) override;
    void OnOpen(const UIDataPtr& iData) override;
    void OnShow() override;
    void OnHide() override;
    void OnClose() override;
    void OnDestroy() override;
    void LateUpdate() override;

  private:
    // Puts the box at the bottom of the screen, or at the top while the tutorial's pointer is
    // where the box would stand at the bottom.
    void KeepClearOfPointer();
    engine::Routine SentenceSequence();
    engine::Routine ShowAfter(float iSeconds);
    void StopRoutines();

    engine::Handle<TextTyper> textTyper;
    bool canClose = false;
    bool isClose = false;
    int sentenceIndex = 0;
    std::vector<std::string> sentenceList;
    engine::RoutineId _sequence;
    engine::RoutineId _showing;

    engine::Handle<engine::GameObject> normalDialog;
    engine::Handle<engine::ui::Image> img_dialogIcon;
    engine::Handle<engine::ui::Text> txt_dialog;
    engine::Handle<engine::ui::Button> btn_continue;
    engine::Handle<engine::Animator> _animator;
    bool _atTop = false;
};

}  // namespace hx
