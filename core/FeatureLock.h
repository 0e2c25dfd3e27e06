// The lock over a HUD button of a feature that opens at a player level: a padlock and the level
// ("🔒Lv 9") in the lock's text child, so that it reads as locked and says what opens it.
#pragma once

#include <string>

namespace engine {
class GameObject;
}

namespace hx {

enum class FuncUnLockType : int;

class FeatureLock {
  public:
    // The lock's text: the padlock and the feature's unlock level.
    static std::string Text(FuncUnLockType iType);
    // Writes that text into the lock's child "txt_lock"; nothing without a lock or a child.
    static void ShowLevel(engine::GameObject* iLock, FuncUnLockType iType);
};

}  // namespace hx
