// The dialog panel (least form): shows the sentences of its record one at a time; a tap on
// btn_continue shows the next, and after the last one the panel closes. Closing raises
// "OnDialogClose" (cut-scenes wait for it). Callers may queue further sentences while it is
// open and ask whether its step has ended (it has once the dialog closed).
#pragma once

#include <string>
#include <vector>

#include "core/IGuideChecker.h"
#include "core/Panel.h"
#include "core/PanelData.h"
#include "engine/base/Object.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace hx {

class UIDialogLayerData : public PanelData {
  public:
    std::vector<std::string> sentenceList;
    // One sentence shown before the list (none when empty).
    std::string sentence;
};

class UIDialogLayer : public Panel, public IGuideChecker {
  public:
    static constexpr const char* NAME = "UIDialogLayer";

    // The sentence shown now ("" when there is none).
    std::string ShownSentence() const;
    int SentenceIndex() const { return _index; }
    // What a tap on btn_continue does: the next sentence, or closing after the last.
    void Continue();
    engine::ui::Button* ContinueButton() const { return btn_continue.Get(); }
    // Queues a further sentence after the others; an empty one is ignored.
    void AddSentence(const std::string& iSentence);
    bool CheckGuideStepEnd() override { return _closed; }

  protected:
    void InitUI(const UIDataPtr& iData) override;
    void OnOpen(const UIDataPtr& iData) override;
    void OnClose() override;

  private:
    void Show();

    std::vector<std::string> _sentences;
    int _index = 0;
    bool _closed = false;
    engine::Handle<engine::ui::Text> txt_sentence;
    engine::Handle<engine::ui::Button> btn_continue;
};

}  // namespace hx
