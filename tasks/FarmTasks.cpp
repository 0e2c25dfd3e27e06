/*
 * Carries out the field and fishing tasks and reports their end through the inherited
 * three-argument OnCompleted. Watering, ploughing, sowing and landing a catch pass the worker an
 * action with a callback and end when it is called. Planting gives the worker no action: it loads
 * the crop's model, instantiates it, binds it to the field and then ends itself. Callbacks hold
 * weak references, and blocks, fields and points are looked up again at the moment of use, because
 * they can vanish while an action or a load is running.
 */
#include "tasks/FarmTasks.h"

#include <optional>

#include "data/config/EntityData_CropsCfgMgr.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/template/Template.h"
#include "spots/Crop.h"
#include "spots/FarmBlock.h"
#include "spots/FarmField.h"
#include "spots/FishPoint.h"

namespace hx {

namespace {

// A completion of the worker's action that reaches the task only while it is alive.
template <class T, class F>
IWorker::Callback WhileAlive(T& iTask, F iAction) {
    std::weak_ptr<ITask> weak = iTask.weak_from_this();
    return [weak, iAction] {
        // The locked pointer keeps the task alive until iAction returns, even if completing it
        // drops the last other reference.
        if (auto task = std::dynamic_pointer_cast<T>(weak.lock())) {
            iAction(*task);
        }
    };
}

// Produce type of the field crops in the crop table (1 is a fish).
constexpr int kFieldCrop = 2;

}  // namespace

void WateringTask::ExecuteContent() {
    if (IWorker* worker = Worker()) {
        worker->SetWatering(WhileAlive(*this, [](WateringTask& t) { t.OnWateringCompleted(); }),
                            false);
    }
}

void WateringTask::OnWateringCompleted() {
    I("OnWateringCompleted():浇水完成！！！");
    OnCompleted(Worker(), Data.get(), ID());
}

void PloughTask::ExecuteContent() {
    IWorker* worker = Worker();
    if (worker == nullptr || Data == nullptr) {
        return;
    }
    IWorker::Callback done = WhileAlive(*this, [](PloughTask& t) { t.OnCompleted(); });
    if (Data->IsSowing) {
        FarmField* field = Data->Field.Get();
        // The field may be gone by now; sowing then happens at the worker's birth point.
        const glm::vec3 centre = field != nullptr ? field->CenterPos() : worker->BornPos();
        worker->SetSowing(centre, std::move(done), "");
    } else {
        worker->SetPothling(std::move(done), 1.0f, false);
    }
}

// The call to the inherited overload compiles only because the class has a using declaration for
// it; otherwise this name would hide it.
void PloughTask::OnCompleted() {
    I("OnCompleted():{0}完成！！！", Data != nullptr && Data->IsSowing ? "播种" : "耕地除草");
    OnCompleted(Worker(), Data.get(), ID());
}

void FishEndTask::ExecuteContent() {
    if (IWorker* worker = Worker()) {
        worker->SetFishEnd(WhileAlive(*this, [](FishEndTask& t) { t.OnCompleted(); }), 1.0f);
    }
}

void FishEndTask::OnCompleted() {
    I("OnCompleted():已坐下！！！");
    if (Data != nullptr) {
        // Resolved only now because the point may have gone during the action; the task still ends
        // without it.
        if (hx::FishPoint* point = Data->FishPoint.Get()) {
            point->RockYuLou();
        }
    }
    OnCompleted(Worker(), Data.get(), ID());
}

PlantTask::~PlantTask() {
    DropLoader();
}

void PlantTask::ExecuteContent() {
    if (Data == nullptr) {
        return;
    }
    if (!assetLoader) {
        assetLoader = engine::AssetLoader::Allocate();
    }
    const std::shared_ptr<EntityData_CropsCfg> row =
        EntityData_CropsCfgMgr::Instance().GetDataByIDAndProduceType(Data->CropId, kFieldCrop);
    if (row == nullptr) {
        Fail("ExecuteContent():作物ID不存在!!请检查Excel表数据!(ID:{0})", Data->CropId);
        return;
    }
    FarmField* field = Data->Field.Get();
    // Only the stage is used here, to choose the prefab; OnModelLoaded computes offset and scale
    // again for the planting.
    float offset = 0.0f;
    float scale = 1.0f;
    const GrowthStage stage = Crop::GetCropGrowthStage(
        row.get(), field != nullptr ? field->UData.get() : nullptr, offset, scale, false);
    const std::string& model = stage == GrowthStage::Ripening   ? row->RipeningPrefab
                               : stage == GrowthStage::Maturity ? row->MaturityPrefab
                                                                : row->Prefab;
    const int rowId = row->ID;
    // The load can finish after the task is destroyed, so the callback owns nothing of it and
    // takes the row's id by value.
    std::weak_ptr<ITask> weak = weak_from_this();
    assetLoader->Add("", model, [weak, rowId](bool ok, const engine::AssetPtr& asset) {
        if (auto task = std::dynamic_pointer_cast<PlantTask>(weak.lock())) {
            task->OnModelLoaded(ok, asset, rowId);
        }
    });
    assetLoader->LoadAsync();
}

void PlantTask::OnModelLoaded(bool iOk, const engine::AssetPtr& iAsset, int iRowId) {
    IWorker* worker = Worker();
    // This exit does not call OnCompleted, unlike the failures below, which end the task through
    // Fail.
    if (Interrupted() || Stoped() || worker == nullptr || worker->Self() == nullptr) {
        I("ExecuteContent():the task ended before its crop loaded; nothing planted (ID:{0})",
          iRowId);
        return;
    }
    if (!iOk || iAsset == nullptr) {
        Fail("ExecuteContent():作物模型加载失败!!!(ID:{0})", iRowId);
        return;
    }
    std::optional<engine::Template> tpl = engine::Template::Parse(iAsset->Bytes());
    engine::Scene* scene = &worker->Self()->GetScene();
    engine::GameObject* go =
        tpl && scene != nullptr ? engine::Instantiate(*tpl, *scene, nullptr) : nullptr;
    if (go == nullptr) {
        Fail("ExecuteContent():作物实例化失败!!!(ID:{0})", iRowId);
        return;
    }
    // From here on the object is in the scene, so a failing exit has to destroy it first, or an
    // unbound crop would stay behind.
    auto* crop = go->GetComponent<Crop>();
    if (crop == nullptr) {
        engine::Destroy(go);
        Fail("ExecuteContent():没有挂接脚本(crop)!!!(ID:{0})", iRowId);
        return;
    }
    FarmBlock* block = Data->Block.Get();
    FarmField* field = Data->Field.Get();
    if (block == nullptr || field == nullptr || field->UData == nullptr) {
        engine::Destroy(go);
        Fail("ExecuteContent():农田无效或已切换场景!!!(ID:{0})", iRowId);
        return;
    }
    const std::shared_ptr<EntityData_CropsCfg> row =
        EntityData_CropsCfgMgr::Instance().GetDataByIDAndProduceType(Data->CropId, kFieldCrop);
    float offset = 0.0f;
    float scale = 1.0f;
    // Called for offset and scale; the returned stage is dropped because the model was already
    // picked in ExecuteContent.
    Crop::GetCropGrowthStage(row.get(), field->UData.get(), offset, scale, false);
    // The crop may mature after the block has gone: the handle then gives null, the cast gives
    // null and the callback does nothing.
    engine::Handle<engine::Component> blockHandle(block);
    crop->InitByData(
        row, block->HouseId, field,
        [blockHandle](GrowthStage s, FarmField* f, const std::shared_ptr<EntityData_CropsCfg>& r) {
            if (auto* b = dynamic_cast<FarmBlock*>(blockHandle.Get())) {
                b->OnCropMatured(s, f, r);
            }
        },
        field->UData, true);
    block->Plant(field, crop, offset, scale);
    OnCompleted(worker, Data.get(), ID());
}

// iMessage needs a {0} placeholder, which receives the id.
void PlantTask::Fail(const char* iMessage, int iRowId) {
    E(iMessage, iRowId);
    OnCompleted(Worker(), Data.get(), ID());
}

void PlantTask::Interrupt() {
    DropLoader();
    TaskBase::Interrupt();
}

void PlantTask::Release() {
    DropLoader();
}

// Interrupt, Release and the destructor can all reach this for one task, so it has to cope with a
// loader that was never allocated or was already handed back.
void PlantTask::DropLoader() {
    if (assetLoader) {
        engine::AssetLoader::Recycle(std::move(assetLoader));
    }
}

}  // namespace hx
