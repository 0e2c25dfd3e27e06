// Mole gifts that may appear where a station falls. Least form: no mole gift appears yet (the
// gift exchange comes with the boost and bonus panels).
#pragma once

#include <glm/glm.hpp>

namespace hx {

class MoleGiftController {
  public:
    // A station fell at the position; a mole gift may appear there. Nothing yet.
    static void TriggerMoleGift(const glm::vec3& iPos) { (void)iPos; }
};

}  // namespace hx
