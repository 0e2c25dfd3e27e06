/*
 * Turns the list of reserve records passed at opening into bars cloned from a template, and keeps
 * them in a map keyed by work stage. The first record that yields a bar wins its stage.
 */
#include "ui/UIReserveInfo.h"

#include "core/Format.h"
#include "core/GameLog.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace hx {

void UIReserveInfo::InitUI(const UIDataPtr& iData) {
    auto data = std::dynamic_pointer_cast<UIReserveInfoData>(iData);
    if (data == nullptr || data->ReserveList.empty()) {
        return;
    }
    for (const UIReserveInfoBarData& record : data->ReserveList) {
        if (_reserveList.count(record.CurStage) != 0) {
            continue;  // one bar per stage
        }
        // A failed clone leaves no map entry, so a later record of the same stage gets another
        // try.
        if (UIReserveInfoBar* bar = CreateReserveBar(record)) {
            _reserveList[record.CurStage] = bar;
        }
    }
}

UIReserveInfoBar* UIReserveInfo::CreateReserveBar(const UIReserveInfoBarData& iData) {
    const int stage = static_cast<int>(iData.CurStage);
    if (BaseInfoBar.Empty()) {
        GameLog::Error(NAME, Format("CreateReserveBar():Failed!!! The base bar had not been set "
                                    "yet!!!(Type:{0})",
                                    stage));
        return nullptr;
    }
    engine::GameObject* clone = BaseInfoBar.Instantiate(*GetTransform());
    UIReserveInfoBar* bar = clone != nullptr ? clone->GetComponent<UIReserveInfoBar>() : nullptr;
    if (bar == nullptr) {
        if (clone != nullptr) {
            // A clone without the bar component is destroyed, or it would stay under the panel
            // with nothing tracking it.
            clone->GetScene().Destroy(clone);
        }
        GameLog::Error(NAME, Format("CreateReserveBar():Failed!!!(Type:{0})", stage));
        return nullptr;
    }
    clone->SetActive(true);
    clone->GetTransform().SetLocalScale(glm::vec3(1.0f));
    // InitByData refreshes at once, and that refresh skips any child the bar's Awake has not
    // bound.
    bar->InitByData(iData);
    return bar;
}

}  // namespace hx
