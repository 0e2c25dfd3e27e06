// The collection piece drop panel: shows the found piece (the piece widget) with the
// collection's buff, and closes on claim, video or close, running its OnClosed action. With
// AutoUpdate it adds the pieces itself; exploration passes them on to its reward list instead.
// A watched video triples the pieces in the panel's record, which the opener pays from.
#pragma once

#include <functional>
#include <memory>

#include "core/Panel.h"
#include "core/PanelData.h"
#include "data/save/RewardDropInfo.h"
#include "engine/base/Object.h"

namespace hx {

class CollectionPiece;
struct EntityData_CollectionCfg;

class UICollectionDropData : public PanelData {
  public:
    RewardDropInfo DropInfo;
    bool AutoUpdate = false;
    std::function<void()> OnClosed;
};

class UICollectionDrop : public Panel {
  public:
    static constexpr const char* NAME = "UICollectionDrop";
    static constexpr const char* kVideoPlacement = "collection_piecex3";
    static constexpr float kGiftPackChance = 0.2f;

    void PressClaim();
    void PressClose() { CloseSelf(); }
    // Asks for the video that triples the pieces; the panel closes on its answer.
    void PressVideo();

    CollectionPiece* Piece() const { return collection.Get(); }

  protected:
    void InitUI(const UIDataPtr& iData) override;
    void OnDestroy() override;

  private:
    void OnVideo(bool iOk);

    std::shared_ptr<UICollectionDropData> data_;
    std::shared_ptr<EntityData_CollectionCfg> _sData;
    engine::Handle<CollectionPiece> collection;
    // A claim or a video answer ends the panel once: later presses do nothing.
    bool claimed_ = false;
    bool videoPending_ = false;
};

}  // namespace hx
