#include "progression/GuideManager.h"

#include <algorithm>

#include "core/Format.h"
#include "core/UIMgr.h"
#include "data/config/EntityData_GuideCfgMgr.h"
#include "engine/storage/KeyValueStore.h"
#include "ui/UITimeLineLayer.h"

namespace hx {

std::unique_ptr<GuideManager> GuideManager::instance_;

GuideManager& GuideManager::Instance() {
    if (!instance_) {
        instance_ = std::make_unique<GuideManager>();
    }
    return *instance_;
}

void GuideManager::ResetInstance() {
    instance_.reset();
}

std::vector<std::string> GuideManager::GuideStartEventNames() {
    std::vector<std::string> names;
    for (const auto& [id, row] : EntityData_GuideCfgMgr::Instance().Dict()) {
        if (row && !row->module.empty() &&
            std::find(names.begin(), names.end(), row->module) == names.end()) {
            names.push_back(row->module);
        }
    }
    return names;
}

void GuideManager::ResaveGuideInfo(const engine::KeyValueStore& iStore) {
    if (iStore.HasKey("GuideCurrentModule")) {
        GuideInfo.GuideCurrentModule = iStore.GetString("GuideCurrentModule");
    }
    for (const std::string& name : GuideStartEventNames()) {
        const std::string complete = Format("CompleteModule{0}", name);
        if (iStore.HasKey(complete)) {
            GuideInfo.CompleteModule[name] = iStore.GetInt(complete) == 1;
        }
        const std::string doing = Format("Guide_DoingStep_{0}", name);
        if (iStore.HasKey(doing)) {
            GuideInfo.Guide_DoingStep[name] = iStore.GetInt(doing);
        }
        const std::string done = Format("Guide_CompleteStep_{0}", name);
        if (iStore.HasKey(done)) {
            GuideInfo.Guide_CompleteStep[name] = iStore.GetInt(done);
        }
    }
}

bool GuideManager::IsModuleStart(const std::string& iModule) const {
    return GuideInfo.GuideCurrentModule == iModule || IsModuleComplete(iModule);
}

bool GuideManager::IsModuleComplete(const std::string& iModule) const {
    auto found = GuideInfo.CompleteModule.find(iModule);
    return found != GuideInfo.CompleteModule.end() && found->second;
}

void GuideManager::CompleteModule(const std::string& iModule) {
    GuideInfo.CompleteModule[iModule] = true;
}

bool GuideManager::IsPlayingModule(const std::string& iModule) const {
    return !iModule.empty() && GuideInfo.GuideCurrentModule == iModule &&
           !IsModuleComplete(iModule);
}

int GuideManager::GetNextStep() const {
    auto found = GuideInfo.Guide_CompleteStep.find(GuideInfo.GuideCurrentModule);
    return found != GuideInfo.Guide_CompleteStep.end() ? found->second + 1 : 0;
}

bool GuideManager::CompleteStep(const std::string& iModule, int iStep) {
    GuideInfo.Guide_CompleteStep[iModule] = iStep;
    return true;
}

IGuideChecker* GuideManager::DisplayTimeLineStep(const std::string& iParam) {
    UIMgr::OpenPanel(UITimeLineLayer::NAME, UITimeLineLayerData::FromParam(iParam),
                     PanelLevel::Toast);
    return UIMgr::GetPanel<UITimeLineLayer>();
}

bool GuideManager::IsCheckerDone(const std::string& iPanelName) {
    Panel* panel = UIMgr::GetPanel(iPanelName);
    if (panel == nullptr) {
        return true;
    }
    auto* checker = dynamic_cast<IGuideChecker*>(panel);
    return checker != nullptr && checker->CheckGuideStepEnd();
}

}  // namespace hx
