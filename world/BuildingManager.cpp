#include "world/BuildingManager.h"

namespace hx {

std::unique_ptr<BuildingManager> BuildingManager::instance_;

BuildingManager& BuildingManager::Instance() {
    if (!instance_) {
        instance_ = std::make_unique<BuildingManager>();
    }
    return *instance_;
}

void BuildingManager::ResetInstance() {
    instance_.reset();
}

}  // namespace hx
