// The purchase wait panel: when it opens it listens for "OnPurchaseFinish" and runs its record's
// Callback (which starts the payment); it closes itself when that event arrives, or after
// MaxWaitSeconds of real time when the store never answers.
#pragma once

#include <functional>

#include "core/Panel.h"
#include "core/PanelData.h"
#include "engine/base/Object.h"
#include "engine/ui/Text.h"

namespace hx {

class UIPurchaseLoadLayerData : public PanelData {
  public:
    std::function<void()> Callback;
};

class UIPurchaseLoadLayer : public Panel {
  public:
    static constexpr const char* NAME = "UIPurchaseLoadLayer";

    float MaxWaitSeconds = 30.0f;
    float Waited() const { return _waited; }

    template <class V>
    void Reflect(V& v) {
        v.Field("MaxWaitSeconds", MaxWaitSeconds);
    }

  protected:
    void InitUI(const UIDataPtr& iData) override;
    void OnOpen(const UIDataPtr& iData) override;
    void Update() override;

  private:
    engine::Handle<engine::ui::Text> txt_waiting;
    float _waited = 0.0f;
    bool _closing = false;
};

}  // namespace hx
