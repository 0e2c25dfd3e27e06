// The interfaces a component implements to receive pointer events from the event system.
// A component receives an event only while it is active and enabled.
#pragma once

#include <glm/glm.hpp>

#include "engine/ui/PointerEventData.h"

namespace engine::ui {

class IEventSystemHandler {
  public:
    virtual ~IEventSystemHandler() = default;
};

class IPointerDownHandler : public virtual IEventSystemHandler {
  public:
    virtual void OnPointerDown(PointerEventData& data) = 0;
};
class IPointerUpHandler : public virtual IEventSystemHandler {
  public:
    virtual void OnPointerUp(PointerEventData& data) = 0;
};
class IPointerClickHandler : public virtual IEventSystemHandler {
  public:
    virtual void OnPointerClick(PointerEventData& data) = 0;
};
class IBeginDragHandler : public virtual IEventSystemHandler {
  public:
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class IDragHandler : public virtual IEventSystemHandler {
  public:
    virtual void OnDrag(PointerEventData& data) = 0;
};
class IEndDragHandler : public virtual IEventSystemHandler {
  public:
    virtual void OnEndDrag(PointerEventData& data) = 0;
};
class IScrollHandler : public virtual IEventSystemHandler {
  public:
    virtual void OnScroll(PointerEventData& data) = 0;
};
// The selected object changes (input fields take the keyboard while selected).
class ISelectHandler : public virtual IEventSystemHandler {
  public:
    virtual void OnSelect() = 0;
};
class IDeselectHandler : public virtual IEventSystemHandler {
  public:
    virtual void OnDeselect() = 0;
};

// A hit filter: consulted for every graphic at or below its object (up to the nearest canvas
// that overrides sorting). Returning false lets the pointer pass through that graphic to what
// lies below.
class IRaycastFilter {
  public:
    virtual ~IRaycastFilter() = default;
    virtual bool IsRaycastLocationValid(glm::vec2 screenPoint) = 0;
};

}  // namespace engine::ui
