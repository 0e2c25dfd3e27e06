// How long a particle effect plays.
#pragma once

namespace engine {
class GameObject;
}

namespace hx {

class ParticleUtil {
  public:
    // Over the active particle systems at or below the object whose emission is on: -1 when
    // one loops; otherwise the longest of start delay + (the larger of duration and start
    // lifetime when it emits, else the start lifetime); 0 without any.
    static float ParticleSystemLength(const engine::GameObject* iObject);
};

}  // namespace hx
