/*
 * Turns the HouseMesh components of an object tree into mesh instances for the renderer, and
 * prepares a house for that view. One recursive walk feeds both outputs: Build fills a render list
 * and picks a camera for one root, Provide lists the meshes of a whole scene with their layers.
 * ShowHouse loads the configuration, instantiates the house template and passes its controller to
 * ShowBuilt, which only switches objects on and off. Since the walk leaves out inactive objects,
 * ShowBuilt has to run before the meshes are gathered.
 */
#include "world/HouseRenderList.h"

#include <cctype>
#include <exception>

#include <algorithm>
#include <cmath>

#include "data/config/ConfigManager.h"
#include "data/config/EntityData_HouseCfgMgr.h"
#include "data/const/ConstValue.h"
#include "engine/camera/RenderCameraBridge.h"
#include "engine/camera/SceneCamera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/template/Template.h"
#include "engine/tween/TweenManager.h"
#include "world/BuildingManager.h"
#include "world/DogHouseController.h"
#include "world/HouseMesh.h"
#include "world/WorldComponents.h"

namespace hx {

namespace {

// compare cuts the count to the string's length, so a name shorter than the prefix is simply
// unequal and nothing throws.
bool StartsWith(const std::string& s, std::string_view prefix) {
    return s.compare(0, prefix.size(), prefix) == 0;
}

// Appends every active HouseMesh at and below the object, in scene space.
template <class Add>
void Walk(engine::GameObject& object, const Add& add) {
    // Returning here drops the whole branch, which keeps the pieces switched off by ShowBuilt out
    // of the picture.
    if (!object.ActiveInHierarchy()) {
        return;
    }
    for (HouseMesh* mesh : object.GetComponents<HouseMesh>()) {
        // A disabled component loses only its own shape; other meshes on the object and its
        // children are still visited.
        if (!mesh->IsEnabled()) {
            continue;
        }
        const engine::Transform& t = object.GetTransform();
        engine::MeshInstance instance;
        // Clamping keeps the cast inside the enum: a Mesh of -1 draws as kind 0, and one past the
        // end as the last kind.
        instance.mesh =
            static_cast<engine::MeshKind>(std::clamp(mesh->Mesh, 0, engine::kMeshKindCount - 1));
        instance.position = t.TransformPoint(mesh->Offset);
        instance.rotation = t.Rotation();
        // Size works per axis on top of the scene scale: a scale of (2, 2, 2) with Size (1, 0.5,
        // 1) gives (2, 1, 2).
        instance.scale = t.LossyScale() * mesh->Size;
        instance.colour = mesh->Colour;
        add(object, instance);
    }
    engine::Transform& t = object.GetTransform();
    for (std::size_t i = 0; i < t.ChildCount(); ++i) {
        Walk(t.GetChild(i)->GetGameObject(), add);
    }
}

void Collect(engine::GameObject& object, engine::RenderList& list) {
    Walk(object, [&list](engine::GameObject&, const engine::MeshInstance& m) { list.AddMesh(m); });
}

}  // namespace

void HouseRenderList::ShowBuilt(DogHouseController& house, float fraction) {
    int total = 0;
    for (const auto& handle : house.Blocks) {
        if (engine::GameObject* block = handle.Get()) {
            total += static_cast<int>(block->GetTransform().ChildCount());
        }
    }
    // Halves round away from zero: 10 pieces at 0.25 give 2.5 and so a target of 3. A fraction
    // outside 0..1 counts as the nearer end.
    const int target =
        static_cast<int>(std::lround(std::clamp(fraction, 0.0f, 1.0f) * static_cast<float>(total)));
    // Runs on across blocks, so the order of Blocks is the building order. With two plain blocks
    // of 4 pieces and a target of 4, the first is full and the second starts at 4 and stays empty.
    int laid = 0;
    for (const auto& handle : house.Blocks) {
        engine::GameObject* block = handle.Get();
        if (block == nullptr) {
            continue;
        }
        engine::Transform& t = block->GetTransform();
        const bool dig = block->CompareTag(ConstValue::TAG_POTHOLING);
        const bool ornament = StartsWith(block->Name(), "ornament");
        // A watering block is switched as a whole: with 5 pieces counted before it, a target of 5
        // leaves it off and 6 turns it on.
        if (block->CompareTag(ConstValue::TAG_WATERING)) {
            block->SetActive(laid < target);
            continue;
        }
        for (std::size_t i = 0; i < t.ChildCount(); ++i) {
            const bool passed = laid < target;
            // The inequality acts as an exclusive or: with a target of 5, piece 2 is shown in a
            // plain block and gone in a digging one. Pieces of an ornament block stay off at every
            // fraction but still advance the count.
            t.GetChild(i)->GetGameObject().SetActive((passed != dig) && !ornament);
            ++laid;
        }
    }
}

// Appends to out without clearing it, so entries already there stay.
void HouseRenderList::Provide(const engine::Scene& scene, std::vector<engine::ProvidedMesh>& out) {
    for (engine::GameObject* root : scene.RootObjects()) {
        Walk(*root, [&out](engine::GameObject& object, const engine::MeshInstance& m) {
            out.push_back(engine::ProvidedMesh{object.Layer(), m});
        });
    }
}

DogHouseController* HouseRenderList::ShowHouse(engine::Scene& scene, const std::string& assetsDir,
                                               int houseId, float fraction, std::string* error) {
    // Gives every failure the same exit: the reason is stored if the caller passed a place for it,
    // and null comes back.
    auto fail = [error](std::string why) -> DogHouseController* {
        if (error != nullptr) {
            *error = std::move(why);
        }
        return nullptr;
    };
    const std::string config = assetsDir + "/streaming/Config/Config.data";
    try {
        ConfigManager::LoadConfig(config);
    } catch (const std::exception& e) {
        return fail(config + ": " + e.what());
    }
    auto row = EntityData_HouseCfgMgr::Instance().GetDataByID(houseId);
    if (row == nullptr) {
        return fail("no house " + std::to_string(houseId) + " in the house table");
    }
    std::string lower = row->SourceName;
    // The cast to unsigned char is needed because tolower is undefined for negative values other
    // than EOF. The lowered name matters where file names are case-sensitive.
    for (char& c : lower) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    RegisterWorldComponents();
    std::string why;
    auto tpl = engine::Template::LoadFile(
        assetsDir + "/bundles/doghouse4_prefab/" + lower + ".json", &why);
    if (!tpl) {
        return fail(why);
    }
    // A timed event's house shows as the tower its event scene builds.
    BuildingManager& building = BuildingManager::Instance();
    // The flag belongs to the shared BuildingManager, so it is changed only while the template is
    // instantiated and then put back for other users.
    const bool wasEventScene = building.isEventScene;
    building.isEventScene = row->Tag == 1;
    engine::GameObject* root = engine::Instantiate(*tpl, scene);
    building.isEventScene = wasEventScene;
    // The camera rig as the scene puts it: at the floor being built.
    engine::TweenManager::Instance().Kill("CameraMoveTrans", true);
    auto* house = root != nullptr ? root->GetComponent<DogHouseController>() : nullptr;
    if (house == nullptr) {
        return fail("the template of house " + std::to_string(houseId) +
                    " carries no DogHouseController");
    }
    ShowBuilt(*house, fraction);
    return house;
}

HouseView HouseRenderList::Build(engine::GameObject& root, int width, int height) {
    HouseView view;
    Collect(root, view.list);
    engine::Transform* camera = nullptr;
    // Order is preference: End Camera is reached only when Main Camera is absent or inactive.
    for (const char* path : {"CameraRig/Main Camera", "CameraRig/End Camera"}) {
        engine::Transform* t = root.GetTransform().Find(path);
        if (t != nullptr && t->GetGameObject().ActiveInHierarchy()) {
            camera = t;
            break;
        }
    }
    if (camera != nullptr) {
        // With a SceneCamera its settings are converted; without one only the object's position
        // and directions are used, and the remaining camera fields keep their defaults.
        if (auto* lens = camera->GetGameObject().GetComponent<engine::SceneCamera>()) {
            view.camera = engine::ToRenderCamera(*lens);
        } else {
            const glm::vec3 eye = camera->Position();
            view.camera.view = engine::Camera::LookAt(eye, eye + camera->Forward(), camera->Up());
        }
    } else {
        view.camera.view = engine::Camera::LookAt({0.0f, 14.0f, -20.0f}, {0.0f, 2.0f, 0.0f});
        view.camera.fieldOfView = 45.0f;
    }
    (void)width;
    (void)height;
    return view;
}

}  // namespace hx
