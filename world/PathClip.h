// A path clip: an animation clip file (JSON: length and curves, such as localPosition.x with
// path "") that moves an object along a fixed way. It plays as the one looping state of an
// animator on the object itself, so the curves with path "" move the whole object.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine {
class AnimatorController;
class GameObject;
}  // namespace engine

namespace hx {

class PathClip {
  public:
    // The machine of the clip text under the name, looping; none (with the reason in oError)
    // when the text is not a clip.
    static std::shared_ptr<const engine::AnimatorController> Parse(std::string_view iText,
                                                                   const std::string& iName,
                                                                   std::string* oError);
    // Plays the machine's clip from its start on the object (an animator is added when it has
    // none) and places the object at the clip's first pose at once.
    static void Play(engine::GameObject& iObject,
                     const std::shared_ptr<const engine::AnimatorController>& iClip,
                     const std::string& iName);
};

}  // namespace hx
