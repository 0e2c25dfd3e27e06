#include "workers/WorkersFactory.h"

#include "data/config/EntityData_PlayerCfgMgr.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "engine/anim/Animator.h"
#include "engine/assets/AssetLoader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/template/Template.h"
#include "tasks/ITask.h"
#include "tasks/PlayerTaskManger.h"
#include "world/DogHouseController.h"
#include "world/HouseMesh.h"
#include "world/SuperProduction.h"
#include "world/WorldHouseController.h"

namespace hx {

std::unique_ptr<WorkersFactory> WorkersFactory::instance_;

WorkersFactory& WorkersFactory::Instance() {
    if (!instance_) {
        instance_ = std::make_unique<WorkersFactory>();
    }
    return *instance_;
}

void WorkersFactory::ResetInstance() {
    instance_.reset();
    isPause = false;
}

void WorkersFactory::Init() {}

void WorkersFactory::InitWorkManState() {
    if (CreatePlayer() != nullptr) {
        PlayerTaskManger::Instance().Assignment();
    }
}

void WorkersFactory::CreateAllSpecialWorkers(int iWorkIndex) {
    I("CreateAllSpecialWorkers():no special workers yet (index {0})", iWorkIndex);
}

namespace {

engine::GameObject* AddBox(engine::GameObject& parent, const std::string& name,
                           const glm::vec3& offset, const glm::vec3& size, const glm::vec4& colour,
                           int mesh) {
    engine::GameObject* go = parent.GetScene().CreateObject(name, &parent.GetTransform());
    go->GetTransform().SetLocalPosition(glm::vec3(0.0f));
    auto* shape = go->AddComponent<HouseMesh>();
    shape->Mesh = mesh;
    shape->Offset = offset;
    shape->Size = size;
    shape->Colour = colour;
    return go;
}

}  // namespace

hx::Player* WorkersFactory::CreatePlayer() {
    DogHouseController* house = WorldHouseController::Instance().GetNewestHouse();
    if (house == nullptr) {
        E("InitWorkManState():GetNewestHouse Failed!!");
        return nullptr;
    }
    if (hx::Player* old = Player.Get()) {
        engine::DestroyImmediate(old->GetGameObject());
    }
    const int level = GameDataManager::Instance().GetGameData().playerInfo.UserLevel();
    auto row = EntityData_PlayerCfgMgr::Instance().GetDataByID(level);
    if (row == nullptr) {
        E("InitWorkManState():no builder row for level {0}", level);
    }
    if (!_assetLoader) {
        _assetLoader = engine::AssetLoader::Allocate();
    }
    engine::AssetPtr asset = _assetLoader->Load(kWorkmanBundle, kPlayerTemplate);
    std::optional<engine::Template> tpl;
    std::string error;
    if (asset != nullptr) {
        tpl = engine::Template::Parse(asset->Bytes(), &error);
    }
    if (!tpl) {
        E("InitWorkManState():the builder template {0}/{1} could not be loaded ({2})",
          kWorkmanBundle, kPlayerTemplate, error.empty() ? "missing" : error);
        return nullptr;
    }
    // The builder belongs to the house scene and goes with it.
    engine::GameObject* go = engine::Instantiate(*tpl, *house->GetScene(), house->GetTransform());
    auto* player = go != nullptr ? go->GetComponent<hx::Player>() : nullptr;
    if (player == nullptr) {
        E("InitWorkManState():the builder template {0} has no Player component", kPlayerTemplate);
        if (go != nullptr) {
            engine::DestroyImmediate(go);
        }
        return nullptr;
    }
    go->SetName("Player");
    player->InitByData(row, house->GetBornPos(WorkerType::Player, 0));
    Player = engine::Handle<hx::Player>(player);
    return player;
}

engine::GameObject* WorkersFactory::CreateSuperMan() {
    DogHouseController* house = WorldHouseController::Instance().GetNewestHouse();
    if (house == nullptr) {
        E("CreateSuperMan():GetNewestHouse Failed!!");
        return nullptr;
    }
    engine::GameObject* go = house->GetScene()->CreateObject("SuperMan", house->GetTransform());
    AddBox(*go, "BuildHouse", glm::vec3(0.0f, 0.6f, 0.0f), glm::vec3(0.6f, 1.2f, 0.6f),
           glm::vec4(0.2f, 0.4f, 0.95f, 1.0f), 1);
    go->GetScene().CreateObject("Camera", &go->GetTransform());
    go->AddComponent<SuperProduction>();
    return go;
}

bool WorkersFactory::GetPlayerBuilding() const {
    hx::Player* player = Player.Get();
    if (player == nullptr) {
        return false;
    }
    const std::shared_ptr<ITask> task = player->CurTask();
    return task == nullptr || task->Type() != WorkTaskType::StandByForResource;
}

void WorkersFactory::StartBuilding() {
    if (hx::Player* player = Player.Get()) {
        player->RaiseBuildingPercent();
    }
}

bool WorkersFactory::ReleaseAll() {
    PlayerTaskManger::Instance().Clear();
    if (hx::Player* player = Player.Get()) {
        engine::Destroy(player->GetGameObject());
    }
    Player.Reset();
    return true;
}

}  // namespace hx
