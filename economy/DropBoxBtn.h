// The drop-box button on the merge board: free worker boxes accrue while the board is open (one
// per maxCD seconds, at most three stored), the button shows how many are stored, and a tap
// flies one worker token from the button onto the first free board slot.
#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "engine/json/Document.h"
#include "engine/scene/Component.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine
namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace hx {

class DropBoxBtn : public engine::Component {
  public:
    static constexpr const char* NAME = "DropBoxBtn";
    // Clip lengths of the arrival ("layer_drop_Ani") and opening ("UI_Boxopen") animations, used
    // when the animator does not carry the clip.
    static constexpr float kDropAnimTime = 0.7f;
    static constexpr float kOpenAnimTime = 0.8f;
    // Flight speed of the worker icon, in screen pixels per second.
    static constexpr float kFlightSpeed = 1500.0f;
    // Default seconds per box: a whole number from 25 to 34.
    static constexpr int kDefaultMinCD = 25;
    static constexpr int kDefaultMaxCD = 35;

    // The seconds per box: the remote "timeMin".."timeMax" - 1 when both are positive and
    // ordered, else the built-in 25..34 (with a warning when a remote range was unusable).
    static float InitMaxCD();
    // The same from a remote entry (null: none).
    static float MaxCDFrom(const engine::json::Document* iEntry);

    // The tap on `btn`.
    void PressBtn();
    // Arrival of new boxes (the bus event `OnUpdateDropBox`).
    void UpdateCount();
    void UpdateUI();

    bool IsAnim() const { return isAnim; }
    bool DropAnimPlaying() const { return bDropAnim; }
    float MaxCD() const { return maxCD; }
    int TextContent() const { return textContent; }

  protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void Bind();
    // Opens one box onto the board; false (nothing taken) when the worker has no row or no slot.
    bool SendItem();
    void FinishFlight();
    void PlayState(engine::Animator* iAnimator, const char* iState);
    float ClipLength(engine::Animator* iAnimator, const char* iClip, float iDefault) const;
    void ShowClickEffect();

    engine::ui::Button* btn = nullptr;
    engine::ui::Text* txt_count = nullptr;
    engine::GameObject* img_btnIcon = nullptr;
    engine::GameObject* go_move = nullptr;
    engine::GameObject* anim = nullptr;
    engine::GameObject* dropAnim = nullptr;
    engine::GameObject* gEff = nullptr;
    engine::GameObject* showEnoughEff = nullptr;
    engine::GameObject* layer_prefab = nullptr;
    engine::GameObject* prefab_clickEff = nullptr;
    engine::GameObject* prefabs[2] = {nullptr, nullptr};

    float maxCD = 30.0f;
    bool isAnim = false;
    bool bDropAnim = false;
    int textContent = 0;

    // The arrival animation's remaining time and the click effects' remaining times.
    float dropLeft_ = 0.0f;
    float clickLeft_[2] = {0.0f, 0.0f};
    // The opening in flight: the wait before the move, the move's length and progress.
    int slot_ = -1;
    float waitLeft_ = 0.0f;
    float moveTime_ = 0.0f;
    float moveDone_ = 0.0f;
    glm::vec3 from_{0.0f};
    glm::vec3 to_{0.0f};
};

}  // namespace hx
