/*
 * Makes the one registry on first use and looks curves up by exact name. ResetInstance destroys it
 * with its curves and loader, so references and curve pointers obtained earlier must not be used
 * after it.
 */
#include "core/AnimationCurveMgr.h"

#include "engine/assets/AssetLoader.h"

namespace hx {

std::unique_ptr<AnimationCurveMgr> AnimationCurveMgr::instance_;

AnimationCurveMgr::AnimationCurveMgr() : _loader(std::make_unique<engine::AssetLoader>()) {}
AnimationCurveMgr::~AnimationCurveMgr() = default;

AnimationCurveMgr& AnimationCurveMgr::Instance() {
    if (!instance_) {
        instance_.reset(new AnimationCurveMgr());
    }
    return *instance_;
}

void AnimationCurveMgr::ResetInstance() {
    instance_.reset();
}

const engine::AnimationCurve* AnimationCurveMgr::GetCurve(const std::string& iName) const {
    auto it = curveDic.find(iName);
    return it != curveDic.end() ? &it->second : nullptr;
}

}  // namespace hx
