// The workbench of a house scene: a board over the builder with the gold the next build step
// needs (or, once it is affordable and the builder free, the step's icon); coin pop-ups for the
// gold of delivering workers, one cycle after another; the board's check sequence when the
// builder sets out; a tap opening the quick-build panel; and, in the event tower, the markers of
// each floor's resource-station points. It also carries the stand positions of the event tower
// and the born position of workers there.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "core/EventArg.h"
#include "engine/base/Object.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {
class Animator;
}

namespace hx {

class GameData;
struct ResourceStationPoint;

class Workbench : public engine::Component {
  public:
    engine::Handle<engine::GameObject> anim;
    engine::Handle<engine::GameObject> uiAnim;
    engine::Handle<engine::GameObject> needGroup;
    engine::Handle<engine::GameObject> enoughGroup;
    engine::Handle<engine::GameObject> img_symbol;
    engine::Handle<engine::GameObject> canvas;
    engine::Handle<engine::GameObject> smoke;
    engine::Handle<engine::GameObject> txt_count;
    engine::Handle<engine::Transform> EventResourcePoints;
    engine::Handle<engine::Transform> PlayerStandPos;
    engine::Handle<engine::Transform> WorkerStandPos;
    engine::Handle<engine::Transform> BornPos;
    int RefreshFloorCount = 5;

    bool bPlaying = false;
    bool bShowUI = false;
    std::deque<std::string> brickQueue;

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(anim);
        HX_FIELD(uiAnim);
        HX_FIELD(needGroup);
        HX_FIELD(enoughGroup);
        HX_FIELD(img_symbol);
        HX_FIELD(canvas);
        HX_FIELD(smoke);
        HX_FIELD(txt_count);
        HX_FIELD(EventResourcePoints);
        HX_FIELD(PlayerStandPos);
        HX_FIELD(WorkerStandPos);
        HX_FIELD(BornPos);
        HX_FIELD(RefreshFloorCount);
    }
};

}  // namespace hx
