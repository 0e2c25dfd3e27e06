// The input of the visit of a friend's island (the panel "UISocialContactLayer"): the friend's
// platform uid and the action run once the friend's house has loaded. The panel itself comes
// with the social play.
#pragma once

#include <functional>
#include <string>

#include "core/PanelData.h"

namespace hx {

class UISocialContactLayerData : public PanelData {
  public:
    static constexpr const char* kPanelName = "UISocialContactLayer";
    std::string UserPlatformUid;
    std::function<void()> OnHouseLoadCompleted;
};

}  // namespace hx
