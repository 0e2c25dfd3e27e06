// The settings pop-up with two tabs. The profile tab shows the level, the name (changed in the
// name panel), the avatar (changed in the avatar picker), the invitation code (the game-server
// user id, copied to the clipboard), the music and sound switches, the store and social-network
// sign-in switches with the achievements and community-page links, and help. The friend-boost
// tab lists the player's social-network friends known to the game, the boost's progress towards
// 20 friends, the invitation and the invitation reward.
#pragma once

#include <memory>
#include <vector>

#include "core/Panel.h"
#include "engine/base/Object.h"
#include "engine/reflect/Reflect.h"
#include "engine/template/TemplateField.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiEvent.h"
#include "glm/vec4.hpp"

namespace engine {
class AssetLoader;
}

namespace hx {

class UISwitchBtn;

class UISetUpLayer : public Panel {
  public:
    static constexpr const char* NAME = "UISetUpLayer";
    static constexpr glm::vec4 _tabTxtActived{0.98039216f, 0.7411765f, 0.007843138f, 1.0f};
    static constexpr glm::vec4 _tabTxtUnActived{1.0f, 1.0f, 1.0f, 1.0f};

    // The template of a friend row.
    engine::TemplateField friendItem;

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(friendItem);
    }

    void RefreshLevel();
    void RefreshProfile();
    // Loads the current avatar into the profile's picture; false when it could not.
    bool InitAvatarIcon();
    // Lists the friends and shows the boost's progress.
    void RefreshFriendList();
    bool FriendTabShown() const;
    int FriendRows() const { return static_cast<int>(friendRows.size()); }
    UISwitchBtn* MusicSwitch() const;
    UISwitchBtn* SoundSwitch() const;
    UISwitchBtn* GoogleSwitch() const;
    UISwitchBtn* FacebookSwitch() const;

  protected:
    void InitUI(const UIDataPtr& iData) override;
    void OnDestroy() override;

  private:
    void OnTabClicked(bool iFriendTab, bool iOn);
    void OnMusicSwitch(bool iOn);
    void OnSoundSwitch(bool iOn);
    void OnGoogleSwitch(bool iOn);
    void OnFacebookSwitch(bool iOn);
    void InitFacebookSwitch();
    void OpenChangeName();
    void OpenAvatarEditor();
    void OpenInviteReward();
    engine::GameObject* Child(const char* iPath) const;
    UISwitchBtn* Switch(const char* iPath) const;

    engine::Handle<engine::ui::Toggle> NormalToggle;
    engine::Handle<engine::ui::Toggle> SpecialToggle;
    std::vector<engine::Handle<engine::GameObject>> friendRows;
    std::vector<
        std::pair<engine::Handle<engine::ui::Toggle>, engine::ui::UiEvent<bool>::ListenerId>>
        _listeners;
    std::unique_ptr<engine::AssetLoader> _loader;
};

}  // namespace hx
