// The card views of drawn rewards, for the chest and new-guest panels: a panel keeps one card
// template per kind (gold: the good card, ornament, worker box, guest) and fills it with
// initContent. The guest card is the rich one: quality, work kind, level, shard and star
// progress, income bonus, a rotating portrait and a share-for-gems button paid once per guest.
// Bindings are found by child name; the optional ones are skipped when the template lacks them.
#pragma once

#include <string>
#include <vector>

#include "data/save/RewardDropInfo.h"
#include "engine/base/Object.h"
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Image;
class RawImage;
class Text;
}  // namespace engine::ui

namespace hx {

class GuestInfo;
class UIStarPieceProgressBar;

class RewardCard : public engine::Component {
  public:
    virtual void initContent(const RewardDropInfo& iReward) = 0;
    // The sprite name of img_icon.
    virtual std::string GetIconSprite() const;

    template <class V>
    void Reflect(V&) {}

  protected:
    template <class T>
    T* Find(const char* iName) const;
    engine::GameObject* FindObject(const char* iName) const;
};

class RewardCardGood : public RewardCard {
  public:
    void initContent(const RewardDropInfo& iReward) override;
};

class RewardCardOrnament : public RewardCard {
  public:
    void initContent(const RewardDropInfo& iReward) override;
};

class RewardCardWorker : public RewardCard {
  public:
    void initContent(const RewardDropInfo& iReward) override;
    int manId = 0;

  protected:
    void OnDestroy() override;

  private:
    int cacheRtW = 0;
    int cacheRtH = 0;
};

class RewardCardGuest : public RewardCard {
  public:
    // Quality names and colours (8-bit components), by quality.
    struct Quality {
        std::string name;
        int r, g, b;
    };
    const std::vector<Quality> list = {{"Normal", 255, 255, 255},
                                       {"Rare", 108, 197, 233},
                                       {"Epic", 176, 102, 214},
                                       {"Legendary", 245, 190, 11}};
    std::vector<std::string> workTypeBGs;
    std::vector<std::string> workTypes;
    std::vector<std::string> qualitySprites;
    std::vector<std::string> shardSprites;

    void initContent(const RewardDropInfo& iReward) override;
    // The share button: shares the guest and pays 3 gems the first time for this guest.
    void OnClick();
    bool IsShareReward() const { return isShareReward; }
    bool Playing() const { return bplay; }
    // The 3D character of the portrait (set a moment after initContent), or none.
    engine::GameObject* GetCharacterGO() const;

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(workTypeBGs);
        HX_FIELD(workTypes);
        HX_FIELD(qualitySprites);
        HX_FIELD(shardSprites);
    }

  protected:
    void OnDestroy() override;

  private:
    RewardDropInfo info;
    int id = 0;
    bool bplay = false;
    bool isShareReward = false;
    engine::Handle<engine::GameObject> characterGO;
};

// Registers the cards by name, for the templates.
void RegisterRewardCards();

}  // namespace hx
