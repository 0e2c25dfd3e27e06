// The renderer's plain camera data for a scene camera. Header only, so the camera module itself
// needs no renderer; whoever draws includes this and links engine_render.
#pragma once

#include "engine/camera/SceneCamera.h"
#include "engine/render/Camera.h"

namespace engine {

inline Camera ToRenderCamera(const SceneCamera& camera) {
    Camera out;
    out.projection = camera.Orthographic() ? Projection::Orthographic : Projection::Perspective;
    out.fieldOfView = camera.FieldOfView();
    out.orthographicSize = camera.OrthographicSize();
    out.nearClip = camera.NearClipPlane();
    out.farClip = camera.FarClipPlane();
    out.view = camera.WorldToCameraMatrix();
    return out;
}

}  // namespace engine
