// houseshot: renders one built house template to a PNG, built to a fraction of its bricks, with
// the named ornament models of bundles/ornament_prefab standing in their slots.
//
//   houseshot ASSETS_DIR HOUSE_NAME FRACTION OUT.png [ORNAMENT_MODEL...]
#include <iostream>
#include <string>

#include "engine/app/App.h"
#include "engine/render/Screenshot.h"
#include "engine/template/Template.h"
#include "world/DogHouseController.h"
#include "world/HouseRenderList.h"
#include "world/WorldComponents.h"

int main(int argc, char** argv) {
    if (argc < 5) {
        std::cerr
            << "usage: houseshot ASSETS_DIR HOUSE_NAME FRACTION OUT.png [ORNAMENT_MODEL...]\n";
        return 2;
    }
    const std::string assets = argv[1];
    std::string lower = argv[2];
    for (char& c : lower) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    engine::AppOptions options;
    options.headless = true;
    options.assetsDir = assets;
    engine::App app(options);
    hx::RegisterWorldComponents();
    std::string error;
    auto tpl =
        engine::Template::LoadFile(assets + "/bundles/doghouse4_prefab/" + lower + ".json", &error);
    if (!tpl) {
        std::cerr << "houseshot: " << error << "\n";
        return 1;
    }
    engine::GameObject* root = engine::Instantiate(*tpl, app.GetScene());
    auto* house = root != nullptr ? root->GetComponent<hx::DogHouseController>() : nullptr;
    if (house == nullptr) {
        std::cerr << "houseshot: the template carries no DogHouseController\n";
        return 1;
    }
    hx::HouseRenderList::ShowBuilt(*house, std::stof(argv[3]));
    // Ornament models carry their world placement; the house root stands at the origin.
    for (int i = 5; i < argc; ++i) {
        auto model = engine::Template::LoadFile(
            assets + "/bundles/ornament_prefab/" + argv[i] + ".json", &error);
        if (!model) {
            std::cerr << "houseshot: " << error << "\n";
            return 1;
        }
        engine::Instantiate(*model, app.GetScene(), &root->GetTransform());
    }
    hx::HouseView view = hx::HouseRenderList::Build(*root);
    if (!engine::Screenshot::Write(view.list, view.camera, argv[4], {}, &error)) {
        std::cerr << "houseshot: " << error << "\n";
        return 1;
    }
    return 0;
}
