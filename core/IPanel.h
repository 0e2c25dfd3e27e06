// Everything the panel manager calls on a panel.
#pragma once

#include "core/PanelData.h"
#include "core/UIPanelInfo.h"

namespace engine {
class Transform;
}

namespace hx {

class IPanel {
  public:
    // Lets a panel be deleted through an IPanel pointer.
    virtual ~IPanel() = default;
    virtual engine::Transform* Transform() = 0;
    // Gives a pointer to the panel's info; the overload below takes new info by const reference
    // and returns nothing.
    virtual UIPanelInfo* PanelInfo() = 0;
    virtual void PanelInfo(const UIPanelInfo& iInfo) = 0;
    virtual void Init(UIDataPtr iData) = 0;
    virtual void Open(UIDataPtr iData) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Close(bool iDestroy) = 0;
};

}  // namespace hx
