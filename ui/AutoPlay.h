// The debug player (--auto-play): about once a simulated second it looks at the screen and does
// what an attentive player would, only through the input a finger gives (taps on the shown
// buttons and scene objects, drags of the board's tokens): it follows the tutorial, closes
// dialogs and result screens with their own buttons, claims the next build step the gold
// covers, opens boxes, merges equal tokens, sells a spare low token when the board is full with
// no pair, sends idle tokens to the island, buys a worker token with the gold beyond the next
// build step into a free slot, takes the free (video) offers, collects ripe harvests and
// moves on to the next house and island. It never spends gems and never presses a purchase.
// Each action is one information line ("[AutoPlay] ..."); ten simulated minutes without
// anything useful to do give one warning line with what it saw.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/scene/Component.h"

namespace engine {
class App;
class GameObject;
namespace ui {
class Button;
}  // namespace ui
}  // namespace engine

namespace hx {

class AutoPlayFinger;
class Panel;

class AutoPlay : public engine::Component {
  public:
    // Set from the command line before the game boots.
    static inline bool Enabled = false;
    // Simulated seconds between two looks at the screen.
    static constexpr float kLookInterval = 1.0f;
    // Simulated seconds with nothing useful to do before the stall warning.
    static constexpr double kStallSeconds = 600.0;
    // The same action this many times in a row no longer counts as progress.
    static constexpr int kRepeatLimit = 8;
    // Simulated seconds between two searches of the island for harvests and bags, and between
    // two looks at the map for the houses' harvest.
    static constexpr double kHarvestLookInterval = 5.0;
    static constexpr double kMapLookInterval = 1800.0;

    // Makes the player when enabled (kept across house loads) with its finger on the app's
    // input; none otherwise. ownInput: headless (the finger brings the input).
    static AutoPlay* Install(engine::App& app, bool ownInput);
    // The live player of the current scene, or nullptr.
    static AutoPlay* Find();

    // What the run's status line reports of the player.
    int Actions() const { return actions_; }
    int Stalls() const { return stalls_; }
    double LongestIdle() const;
    // The offline earnings collected in this run (exact gold), "0" without any.
    const std::string& OfflineCollected() const { return offlineCollected_; }
    // What the player sees now, as the stall warning tells it.
    std::string SeenState() const;

  protected:
    void Update() override;

  private:
    // One look at the screen: true when it acted.
    bool Decide();
    bool FollowTutorial();
    bool CloseScreens();
    bool MoveOn();
    bool PlayBoard(bool iGatedOnly);
    bool SellSpareToken();
    bool SpareGoldBuysToken() const;
    bool ClaimBuildStep();
    bool TakeFreeOffers();
    bool CollectHarvests();
    // The house to build next stands on another island than the one shown.
    bool NextHouseElsewhere() const;

    // Taps the named button of the open panel when the screen shows it there.
    bool TapButton(const std::string& iPanel, const std::string& iButton, const std::string& iWhy);
    bool TapButton(engine::ui::Button* iButton, const std::string& iWhat, const std::string& iWhy);
    // Taps the scene object's collider when it is on screen and nothing covers it.
    // iAnyHit: the object takes the tap wherever it lies along the ray (boards, bags).
    bool TapWorld(engine::GameObject* iTarget, const std::string& iWhat, const std::string& iWhy,
                  bool iAnyHit);
    bool TapAt(glm::vec2 iAt, const std::string& iWhat, const std::string& iWhy);
    bool DragBetween(glm::vec2 iFrom, glm::vec2 iTo, const std::string& iWhat,
                     const std::string& iWhy);
    // Counts and logs one action.
    void Acted(const std::string& iWhat, const std::string& iWhy);
    void NoteMilestones();

    std::shared_ptr<AutoPlayFinger> finger_;
    float elapsed_ = 0.0f;
    double now_ = 0.0;
    double idleSince_ = 0.0;
    // When the offline earnings' video button began to load (-1: not loading).
    double videoLoadingSince_ = -1.0;
    double longestIdle_ = 0.0;
    bool warned_ = false;
    int actions_ = 0;
    int stalls_ = 0;
    std::string lastAction_;
    // Whether the action being taken moves the game on (boosts and looks only keep it going).
    bool progress_ = true;
    int repeats_ = 0;
    std::string offlineCollected_ = "0";
    double harvestLook_ = 0.0;
    double mapLook_ = 0.0;
    // The map (its object's id) whose harvest button was taken.
    std::int64_t harvestTaken_ = 0;
    // Milestones already told: the highest level, house and island seen.
    int seenLevel_ = 0;
    int seenHouse_ = 0;
    int seenIsland_ = 0;
    int seenFinished_ = -1;
};

}  // namespace hx
