// The museum: the player's unlocked collections in three tabs (Art, Technology, Culture), each a
// recycling list sorted ready-first, with a badge on every tab holding new collections. A row
// opens the collection panel on its category's list; the get-more button leads to exploration.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Panel.h"
#include "core/PanelData.h"
#include "core/RecycleViewTypes.h"
#include "engine/base/Object.h"
#include "glm/vec4.hpp"

namespace engine {
class Animator;
class GameObject;
namespace ui {
class Button;
class Text;
class Toggle;
}  // namespace ui
}  // namespace engine

namespace hx {

class CollectionData;
class JsonDataBase;
class UIRecycleView;
class UIRedMarkUpdater;

class UICollectionLayerData;

class UIMuseumLayerData : public PanelData {};

class UIMuseumLayer : public Panel {
  public:
    static constexpr const char* NAME = "UIMuseumLayer";
    static constexpr const char* kCloseClip = "UI_CommonOut";
    static constexpr glm::vec4 kTabTextOn{250.0f / 255.0f, 189.0f / 255.0f, 2.0f / 255.0f, 1.0f};
    static constexpr glm::vec4 kTabTextOff{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr float kTabHeightOn = 89.0f;
    static constexpr float kTabHeightOff = 81.0f;

    // Opens the collection panel with its record (by name, on level Common); settable so that
    // callers can watch what is handed over.
    static std::function<void(std::shared_ptr<UICollectionLayerData>)> OpenCollectionLayer;

    // Opens the collection panel on the tapped row's category list at its display index.
    void OnCollectinClick(const std::shared_ptr<JsonDataBase>& iData, int iDisplayIndex,
                          RecycleViewItemTag iTag);
    // Redraws the rows of the category the collection panel came from, in place.
    void OnCollectionLayerClosed(RecycleViewItemTag iTag);
    // Plays "UI_CommonOut" and closes after the clip; without an animator closes at once and
    // asks for the "closeWorkerList" interstitial.
    void CloseAnim();
    // Closes the museum, raises "OnClickGetMore" and opens exploration.
    void GetMore();

    const std::vector<std::shared_ptr<CollectionData>>& Datas(RecycleViewItemTag iTag) const;
    UIRecycleView* View(RecycleViewItemTag iTag) const;
    engine::ui::Toggle* Tab(RecycleViewItemTag iTag) const;
    engine::GameObject* TabRedMark(RecycleViewItemTag iTag) const;
    // The named part of the panel (first match below the root), or nullptr.
    engine::GameObject* Child(const std::string& iName) const;
    engine::ui::Button* ButtonNamed(const std::string& iName) const;

  protected:
    void InitUI(const UIDataPtr& iData) override;
    void OnDestroy() override;

  private:
    struct Category {
        RecycleViewItemTag tag = RecycleViewItemTag::None;
        const char* name = "";  // "Art", "Technology", "Culture"
        const char* initFn = "";
        const char* switchFn = "";
        std::vector<std::shared_ptr<CollectionData>> datas;
        engine::Handle<UIRecycleView> view;
        engine::Handle<engine::ui::Toggle> tab;
        engine::Handle<engine::ui::Text> tabText;
        engine::Handle<engine::GameObject> redMark;
        engine::Handle<UIRedMarkUpdater> updater;
        std::uint64_t listener = 0;
    };

    Category* Find(RecycleViewItemTag iTag);
    const Category* Find(RecycleViewItemTag iTag) const;
    void BuildLists();
    void InitTabs();
    void InitView(Category& ioCat, bool iVisible);
    void SwitchView(Category& ioCat, bool iOn);
    void StyleTab(Category& ioCat, bool iOn);
    static bool HasNew(const Category& iCat);
    static void ClearNew(Category& ioCat);

    std::array<Category, 3> _cats{};
    engine::Handle<engine::Animator> _anim;
    bool _closing = false;
};

}  // namespace hx
