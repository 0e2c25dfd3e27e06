// One work place of a farm or a fishery (a farm block, a fishing point): the house and index it
// belongs to, where its worker is born, and the special worker who works it now.
#pragma once

#include <glm/glm.hpp>

#include "engine/base/Object.h"
#include "engine/scene/Component.h"

namespace hx {

class SpecialWorker;

class WorkPlace : public engine::Component {
  public:
    int HouseId = -1;
    int Index = -1;
    glm::vec3 BornPos{0.0f};

    // The worker at this place, none while it is free or after its worker went.
    SpecialWorker* Worker() const;
    // The guest id of that worker, -1 while the place is free.
    int WorkerGuestId() const;
    void SetWorker(SpecialWorker* iWorker);
    // What follows a change of the worker (a farm block updates its fields and marks).
    virtual void OnWorkerChanged() {}
    // The worker comes to this place; the walking worker of another guest who held it is
    // released.
    void EnterField(SpecialWorker* iWorker);

  private:
    engine::Handle<engine::Component> _worker;
};

}  // namespace hx
