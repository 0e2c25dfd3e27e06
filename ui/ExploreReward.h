// The item views of the reward-list popup, one per reward kind: each shows one granted reward
// (its picture, name and amount). Pictures are sprites of the shared registry; a view whose
// sprite is not there keeps its template's glyph.
#pragma once

#include <string>

#include "data/save/RewardDropInfo.h"
#include "engine/scene/Component.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace hx {

class ExploreReward : public engine::Component {
  public:
    virtual void InitContent(const RewardDropInfo& iReward) = 0;
    // "x" and the amount in unit format, unless the reward shows its icon only.
    virtual void InitText(const RewardDropInfo& iReward);

    template <class V>
    void Reflect(V&) {}

  protected:
    engine::ui::Text* Text(const char* iName) const;
    engine::ui::Image* Picture(const char* iName) const;
    // Shows the sprite on img_icon when the registry has it (and hides the glyph).
    void ShowSprite(const std::string& iSprite);
    void ShowCount(const RewardDropInfo& iReward);
    // Name (and, where the view has it, the description line) in a quality colour.
    void ShowNamed(const std::string& iName, const glm::vec4& iColour,
                   const RewardDropInfo& iReward);
};

class ExploreRewardGold : public ExploreReward {
  public:
    void InitContent(const RewardDropInfo& iReward) override;
};

class ExploreRewardGem : public ExploreRewardGold {};

class ExploreRewardTicket : public ExploreReward {
  public:
    void InitContent(const RewardDropInfo& iReward) override { InitText(iReward); }
};

class ExploreRewardOrnament : public ExploreReward {
  public:
    void InitContent(const RewardDropInfo& iReward) override;
};

class ExploreRewardWorker : public ExploreReward {
  public:
    void InitContent(const RewardDropInfo& iReward) override;
};

class ExploreRewardSpecialGuest : public ExploreReward {
  public:
    void InitContent(const RewardDropInfo& iReward) override;
};

class ExploreRewardSkin : public ExploreReward {
  public:
    void InitContent(const RewardDropInfo& iReward) override;
};

class ExploreRewardPiece : public ExploreRewardSpecialGuest {};

class ExploreRewardAvatar : public ExploreReward {
  public:
    void InitContent(const RewardDropInfo& iReward) override;
};

class ExploreRewardCollection : public ExploreReward {
  public:
    void InitContent(const RewardDropInfo& iReward) override;
};

// Registers the views by name, for the templates.
void RegisterExploreRewardViews();

}  // namespace hx
