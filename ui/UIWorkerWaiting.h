// The waiting bubbles: one screen-space panel with a bubble over the head of every waiting
// worker. The waiting face is a bar that fills over the wait and calls the worker's task back
// once full; the material face shows the material the house needs and the worker's trip amount
// while the worker stands by for materials (only one bubble shows it at a time). A bubble
// follows its worker's head, fills twice as fast under the speed-up, hides without calling back
// when its worker runs, and goes with its worker.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "core/Panel.h"
#include "core/PanelData.h"
#include "core/PanelMarkers.h"
#include "engine/base/Object.h"
#include "engine/template/TemplateField.h"
#include "tasks/WorkTaskType.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace hx {

class IWorker;

// Input record; the panel keeps it and reads none of its fields (callers open it without one).
struct UIWorkerWaitingData : PanelData {
    engine::Handle<engine::GameObject> Self;
    float MaxWaitTime = 0.0f;
    bool LoopAction = false;
    bool ReverseMove = false;
};

class UIWorkerWaiting : public Panel, public IBaseUI, public ITipUI {
  public:
    using EndCallback = std::function<void(bool iLoop, bool iReverseMove)>;
    static constexpr const char* NAME = "UIWorkerWaiting";

    // One worker's bubble record; kept while the worker lives, reused at each start.
    struct WokerWaitingData {
        float CurWaitingTimeCount = 0.0f;
        engine::Handle<engine::Transform> trans;  // the head bone the bubble follows
        float MaxWaitTime = 0.0f;
        bool LoopAction = false;
        bool ReverseMove = false;
        EndCallback OnWaitingEndCallback;
        engine::Handle<engine::Component> worker;
        WorkTaskType workTaskType = WorkTaskType::Unknow;
        bool isIdle = false;
    };

    // Opens the panel on AnimationUnderPage when it is not open (its template loads at once)
    // and returns it; nullptr without a panel manager or template.
    static UIWorkerWaiting* Open();
    static UIWorkerWaiting* Find();

    // Starts (or restarts from empty) the worker's bubble. A wait of 0 hides the worker's
    // bubble and calls back at once with (iLoop, iReverse); a negative wait shows a full bar
    // that completes on the next frame. iTrans is the worker's body: the bubble follows the
    // head bone of its animator (the body itself without one).
    void OnInitPercentByInstanceId(std::int64_t iInstanceId, engine::GameObject* iTrans,
                                   float iMaxWaitTime, bool iLoop, bool iReverse,
                                   EndCallback iCallback, IWorker* iWorker, WorkTaskType iType);
    // Hides the worker's bubble and forgets its wait and callback, then calls iOnCompleted
    // with the id (also without a bubble).
    void Remove(std::int64_t iInstanceId, const std::function<void(std::int64_t)>& iOnCompleted);
    // Worker instance id to its bubble object (an empty handle once the worker is gone).
    const std::map<std::int64_t, engine::Handle<engine::GameObject>>& PercentDic() const {
        return _percentDic;
    }
    // Adds the seconds to the record's count; min(count / MaxWaitTime, 1), 1 for no wait.
    static float GetPercenet(WokerWaitingData& ioRecord, float iSeconds);

    // Queries for tests and the player's cut-scene: the record, whether the bubble shows,
    // which face it shows, its fill, and whether a material face shows anywhere.
    const WokerWaitingData* Record(std::int64_t iInstanceId) const;
    bool BubbleShown(std::int64_t iInstanceId) const;
    bool MaterialFaceShown(std::int64_t iInstanceId) const;
    bool WaitingFaceShown(std::int64_t iInstanceId) const;
    float Fill(std::int64_t iInstanceId) const;
    std::string MaterialText(std::int64_t iInstanceId) const;
    std::string MaterialSprite(std::int64_t iInstanceId) const;
    bool WorkerWaitPanelShown() const { return _workerWaitPanelShown; }

    // Material icons by the house's work stage: bricks, soil, water.
    static constexpr const char* kSprites[3] = {"Texture/WorkerWaiting/bricks",
                                                "Texture/WorkerWaiting/soil",
                                                "Texture/WorkerWaiting/water"};

    // The bubble template: "layer_waiting" with the fill "layer_waiting/Waiting", and
    // "layer_info" with "layer_info/img_bg/txt_info" and "layer_info/img_bg/img_icon".
    engine::TemplateField Mark;

    template <class V>
    void Reflect(V& v) {
        v.Field("Mark", Mark);
    }

  protected:
    void InitUI(const UIDataPtr& iData) override;
    void Update() override;

  private:
    engine::GameObject* Bubble(std::int64_t iInstanceId) const;
    // Chooses the face by the task type (ShowInfo).
    void ShowInfo(IWorker* iWorker, engine::GameObject& iBubble, WorkTaskType iType);
    // Hides a bubble; a material face it showed gives way to the next stand-by bubble.
    void HideBubble(engine::GameObject& iBubble);
    void Place(engine::GameObject& iBubble, engine::Transform& iHead) const;
    static engine::Transform* HeadOf(engine::GameObject& iBody);

    engine::Handle<engine::Transform> _root;
    std::map<std::int64_t, engine::Handle<engine::GameObject>> _percentDic;
    std::map<std::int64_t, WokerWaitingData> _percentPosDic;
    bool _workerWaitPanelShown = false;
    // The bubble whose material face is showing, if any.
    engine::Handle<engine::GameObject> _materialBubble;
};

}  // namespace hx
