// Play-test functions for the buttons of a test scene: each child of the object that carries a
// button and is named after one of the functions runs it when pressed ("ShowChildCount",
// "updateMaxItem", "speed", "clear", "pr", "AddBrick", "AddImage", "LoadImage"). None of them
// is reachable from the game's own screens.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Object.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace engine {
class AssetLoader;
namespace ui {
class Image;
}
}  // namespace engine

namespace hx {

class ShowChildren : public engine::Component {
  public:
    static constexpr const char* NAME = "ShowChildren";

    ShowChildren();
    ~ShowChildren() override;

    // The social-network profile picture that AddImage and LoadImage show (a setting of the
    // test scene; an address of the picture cache's kind, "http..." for a download).
    std::string profilePictureUrl;

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(profilePictureUrl);
    }

    // The function names, in the order above.
    static const std::vector<std::string>& FunctionNames();
    // Runs the function of that name; false for a name it does not have.
    bool Run(const std::string& iName);

    // Error line "childen count: " and the number of children of this object.
    void ShowChildCount();
    // The player's highest merge item becomes 1020.
    void updateMaxItem();
    // Time scale 5.
    void speed();
    // Clears the resource stations of the loaded house.
    void clear();
    // The unlock banner of the event and the exploration functions.
    void pr();
    // Grants the guest cards 5001 and 5002 and shows them in the reward-list popup.
    void AddBrick();
    // The profile picture on this object's image through the picture loader (downloaded when
    // it is not cached), or from the picture cache only.
    void AddImage();
    void LoadImage();

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    engine::ui::Image* OwnImage() const;
    std::unique_ptr<engine::AssetLoader> _loader;
};

}  // namespace hx
