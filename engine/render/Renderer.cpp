/*
 * Draws a RenderList with OpenGL: meshes first, one instanced draw per mesh kind, then the UI over
 * them in batches of rectangles. DrawRect only collects into batch_ and FlushUi sends it, so a
 * change of clip, or of a texture the batch uses, must flush first. Textures go by TextureId
 * through textures_, which lets an atlas page replace its GL texture under an unchanged id.
 * Rendered texts and pictures are cached, stamped with frame_ when drawn and dropped once they go
 * unused. Init must have succeeded, and its GL context must be current, before anything is drawn.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include <SDL.h>
#include <epoxy/gl.h>

#include "engine/base/Log.h"
#include "engine/base/SdlLibrary.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {

// A mat4 attribute takes four locations, 2 to 5, which is why the colour sits at 6. Normals use
// the inverse transpose so that they stay at right angles to the surface under uneven scale: a
// scale of 2 along x halves the normal's x. Their length changes with it, so the fragment shader
// normalises them.
constexpr const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 aModel;
layout(location = 6) in vec4 aColour;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec4 vColour;
void main() {
    vNormal = transpose(inverse(mat3(aModel))) * aNormal;
    vColour = aColour;
    gl_Position = uViewProjection * (aModel * vec4(aPosition, 1.0));
}
)";

// uLightDirection is the way the light travels and must have length 1; it is negated to point back
// at the light. Light going (0, -1, 0) on a normal of (0, 1, 0) gives a diffuse of 1, and faces
// turned away get the ambient part alone. Sums above 1 are cut: ambient 0.3 plus light 0.8 ends at
// 1.0 times the colour at most once that product passes 1.
constexpr const char* kMeshFragment = R"(#version 330 core
in vec3 vNormal;
in vec4 vColour;
uniform vec3 uLightDirection;
uniform vec3 uLightColour;
uniform float uAmbient;
out vec4 oColour;
void main() {
    float diffuse = max(dot(normalize(vNormal), -uLightDirection), 0.0);
    vec3 lit = vColour.rgb * (vec3(uAmbient) + uLightColour * diffuse);
    oColour = vec4(min(lit, vec3(1.0)), vColour.a);
}
)";

// The UI is drawn in batches: one instance per rectangle (its rect, uv rectangle, colour, edge
// colour and shape parameters as instance attributes), so that a run of rectangles that share
// the texture and the clip is one draw call.
constexpr const char* kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aRect;
layout(location = 2) in vec4 aUv;
layout(location = 3) in vec4 aColour;
layout(location = 4) in vec4 aEdgeColour;
layout(location = 5) in vec4 aShape;
uniform vec2 uScreen;
out vec2 vUv;
out vec2 vLocal;
flat out vec4 vRect;
flat out vec4 vColour;
flat out vec4 vEdgeColour;
flat out vec4 vShape;
void main() {
    vec2 p = aRect.xy + aCorner * aRect.zw;
    vLocal = (aCorner - 0.5) * aRect.zw;
    vUv = mix(aUv.xy, aUv.zw, aCorner);
    vRect = aRect;
    vColour = aColour;
    vEdgeColour = aEdgeColour;
    vShape = aShape;
    gl_Position = vec4(p.x / uScreen.x * 2.0 - 1.0, 1.0 - p.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// vShape: the shape (0 rectangle, 1 rounded rectangle of radius y pixels, 2 ellipse filling the
// rect), the edge band's width (z) and whether the batch's texture is sampled (w). Edges of the
// generated shapes are smoothed over one pixel.
constexpr const char* kUiFragment = R"(#version 330 core
in vec2 vUv;
in vec2 vLocal;
flat in vec4 vRect;
flat in vec4 vColour;
flat in vec4 vEdgeColour;
flat in vec4 vShape;
uniform sampler2D uTexture;
out vec4 oColour;
void main() {
    int shape = int(vShape.x);
    float radius = vShape.y;
    float edge = vShape.z;
    vec4 c = vColour;
    if (vShape.w != 0.0) {
        c *= texture(uTexture, vUv);
    }
    vec2 halfSize = max(vRect.zw * 0.5, vec2(0.001));
    float cover = 1.0;
    float d = -1e6;
    if (shape == 1) {
        float r = clamp(radius, 0.0, min(halfSize.x, halfSize.y));
        vec2 q = abs(vLocal) - halfSize + vec2(r);
        d = length(max(q, vec2(0.0))) + min(max(q.x, q.y), 0.0) - r;
        cover = clamp(0.5 - d, 0.0, 1.0);
    } else if (shape == 2) {
        d = (length(vLocal / halfSize) - 1.0) * min(halfSize.x, halfSize.y);
        cover = clamp(0.5 - d, 0.0, 1.0);
    }
    if (edge > 0.0 && shape != 0) {
        // d runs from 0 at the outline to -halfSize inside: the edge band is d > -edge.
        float band = clamp(d + edge + 0.5, 0.0, 1.0) * vEdgeColour.a;
        c.rgb = mix(c.rgb, vEdgeColour.rgb, band);
    }
    oColour = vec4(c.rgb, c.a * cover);
}
)";

// One instance as it lies in the GL buffer: 16 floats of matrix and 4 of colour, 80 bytes, which
// is the stride Init sets. DrawMeshes uploads a vector of these as it is, so a change here needs
// the attributes in Init and kMeshVertex changed as well.
struct InstanceData {
    glm::mat4 model;
    glm::vec4 colour;
};

// Writes translation * rotation * scale out directly: each column of the rotation times its scale,
// and the position as the last column. A point is scaled first, then turned, then moved: with
// scale 2, no turn and position (5, 0, 0), the point (1, 0, 0) lands on (7, 0, 0). The quaternion
// is normalised because one of another length would not give a pure rotation.
glm::mat4 ModelMatrix(const MeshInstance& m) {
    const glm::mat3 r = glm::mat3_cast(glm::normalize(m.rotation));
    glm::mat4 model(1.0f);
    model[0] = glm::vec4(r[0] * m.scale.x, 0.0f);
    model[1] = glm::vec4(r[1] * m.scale.y, 0.0f);
    model[2] = glm::vec4(r[2] * m.scale.z, 0.0f);
    model[3] = glm::vec4(m.position, 1.0f);
    return model;
}

// A sprite path from data must stay inside the assets root: relative, no "..".
bool SafeRelativePath(const std::string& path) {
    if (path.empty()) {
        return false;
    }
    const std::filesystem::path p(path);
    // A root name alone also counts: on Windows "C:icons" is not absolute, yet it would replace
    // the root it is joined to.
    if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) {
        return false;
    }
    // Whole path components are compared, so "a..b/c.png" passes, while "icons/../logo.png" is
    // refused although it would end up inside the root.
    for (const auto& part : p) {
        if (part == "..") {
            return false;
        }
    }
    return true;
}

// An RGBA texture, linearly filtered and clamped at its edges, with the pixels (rows from the
// top) or undefined ones for null; left bound.
unsigned NewGlTexture(int width, int height, const std::uint8_t* pixels) {
    unsigned id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return id;
}

}  // namespace

// When Init fails, the half-built renderer is destroyed on return, and its destructor deletes what
// had been made by then.
std::unique_ptr<Renderer> Renderer::Create(const RendererSettings& settings, std::string* error) {
    std::unique_ptr<Renderer> renderer(new Renderer());
    if (!renderer->Init(settings, error)) {
        return nullptr;
    }
    return renderer;
}

bool Renderer::Init(const RendererSettings& settings, std::string* error) {
    auto fail = [error](const std::string& what) {
        if (error) {
            *error = what;
        }
        return false;
    };
    settings_ = settings;
    const SdlLibrary* sdl = SdlLibrary::Get(nullptr);
    // Checked before the rest because every later step makes GL calls.
    if (sdl == nullptr || sdl->GL_GetCurrentContext() == nullptr || epoxy_gl_version() < 33) {
        return fail("no current OpenGL 3.3 context (create a RenderWindow first)");
    }
    // Tells the destructor that it may call GL. It is set before the first step that can fail with
    // GL objects already made.
    hasContext_ = true;
    std::string reason;
    fonts_ = FontCache::Shared(settings.fontPath, &reason);
    if (!fonts_) {
        return fail(reason + " (the UI font is set by RendererSettings::fontPath)");
    }
    meshProgram_ = GlProgram::Create(kMeshVertex, kMeshFragment, &reason);
    if (!meshProgram_) {
        return fail(reason);
    }
    uiProgram_ = GlProgram::Create(kUiVertex, kUiFragment, &reason);
    if (!uiProgram_) {
        return fail(reason);
    }

    // Each mesh kind gets a vertex array that remembers its whole set-up. An attribute pointer
    // captures the array buffer bound when it is set, so the vertex buffer must be bound for
    // locations 0 and 1 and the instance buffer for 2 to 6.
    for (int k = 0; k < kMeshKindCount; ++k) {
        const MeshData data = MeshBuilder::Build(static_cast<MeshKind>(k));
        GpuMesh& mesh = meshes_[k];
        glGenVertexArrays(1, &mesh.vao);
        glBindVertexArray(mesh.vao);
        glGenBuffers(1, &mesh.vertices);
        glBindBuffer(GL_ARRAY_BUFFER, mesh.vertices);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                     data.vertices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<void*>(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
        glGenBuffers(1, &mesh.indices);
        // The index buffer binding is part of the vertex array, so DrawMeshes gets it by binding
        // the vertex array alone.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                     data.indices.data(), GL_STATIC_DRAW);
        mesh.indexCount = static_cast<int>(data.indices.size());
        glGenBuffers(1, &mesh.instances);
        // Only the layout is set here; DrawMeshes gives the buffer its storage and contents.
        glBindBuffer(GL_ARRAY_BUFFER, mesh.instances);
        // One location per matrix column of 16 bytes: column 2 goes to location 4 and starts 32
        // bytes into the model matrix. The divisor of 1 moves on once per instance, not once per
        // vertex.
        for (int column = 0; column < 4; ++column) {
            glEnableVertexAttribArray(2 + column);
            glVertexAttribPointer(2 + column, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                                  reinterpret_cast<void*>(offsetof(InstanceData, model) +
                                                          column * sizeof(glm::vec4)));
            glVertexAttribDivisor(2 + column, 1);
        }
        glEnableVertexAttribArray(6);
        glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                              reinterpret_cast<void*>(offsetof(InstanceData, colour)));
        glVertexAttribDivisor(6, 1);
    }

    // Two triangles that cover the unit square; kUiVertex stretches them over each rectangle. (0,
    // 0) is the top left corner, as UI coordinates count down from the top.
    const float corners[] = {0, 0, 1, 0, 1, 1, 0, 0, 1, 1, 0, 1};
    glGenVertexArrays(1, &quadVao_);
    glBindVertexArray(quadVao_);
    glGenBuffers(1, &quadVertices_);
    glBindBuffer(GL_ARRAY_BUFFER, quadVertices_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glGenBuffers(1, &uiInstances_);
    glBindBuffer(GL_ARRAY_BUFFER, uiInstances_);
    // UiInstance is read as five vec4 in a row, in the order rectangle, uv, colour, edge colour,
    // shape. Attribute 3 is location 4 at byte 48, the edge colour. The order must match both
    // kUiVertex and the values DrawRect puts in.
    for (int attribute = 0; attribute < 5; ++attribute) {
        glEnableVertexAttribArray(1 + attribute);
        glVertexAttribPointer(1 + attribute, 4, GL_FLOAT, GL_FALSE, sizeof(UiInstance),
                              reinterpret_cast<void*>(attribute * sizeof(glm::vec4)));
        glVertexAttribDivisor(1 + attribute, 1);
    }
    glBindVertexArray(0);

    // GL keeps an error until it is asked for, so one check at the end covers the whole set-up.
    const GLenum status = glGetError();
    if (status != GL_NO_ERROR) {
        return fail("OpenGL error " + std::to_string(status) + " while setting up the renderer");
    }
    return true;
}

// Without a context Init stopped before making any GL object, and no GL call may be made.
Renderer::~Renderer() {
    if (!hasContext_) {
        return;
    }
    // The render targets go while the function still runs, and they delete their own colour
    // textures. The loop below therefore passes over borrowed entries, which would otherwise be
    // deleted twice.
    target_.reset();
    renderTextures_.clear();
    // Sprites, pictures, texts with a texture of their own and atlas pages are all registered in
    // textures_, so this loop frees them together.
    for (auto& [id, texture] : textures_) {
        if (!texture.borrowed) {
            glDeleteTextures(1, &texture.id);
        }
    }
    for (GpuMesh& mesh : meshes_) {
        glDeleteBuffers(1, &mesh.vertices);
        glDeleteBuffers(1, &mesh.indices);
        glDeleteBuffers(1, &mesh.instances);
        glDeleteVertexArrays(1, &mesh.vao);
    }
    glDeleteBuffers(1, &quadVertices_);
    glDeleteBuffers(1, &uiInstances_);
    glDeleteVertexArrays(1, &quadVao_);
}

// The frame number goes up before drawing, so what is drawn now is stamped with it, and old
// entries are dropped after the last batch has been sent. DrawToRenderTexture calls DrawFrame
// directly: it neither counts as a frame nor evicts, and its draw calls add to the count until the
// next Draw resets it.
void Renderer::Draw(const RenderList& list, const Camera& camera, int width, int height) {
    ++frame_;
    drawCalls_ = 0;
    DrawFrame(list, camera, width, height);
    EvictOldTexts();
}

// Draws into whatever framebuffer is bound. An empty size returns before the aspect ratio would
// divide by a height of 0.
void Renderer::DrawFrame(const RenderList& list, const Camera& camera, int width, int height) {
    if (width <= 0 || height <= 0) {
        return;
    }
    glViewport(0, 0, width, height);
    glClearColor(list.clearColour.r, list.clearColour.g, list.clearColour.b, list.clearColour.a);
    glClearDepth(1.0);
    // glClear obeys the write masks, so depth and stencil writes must be on or the old values
    // would stay.
    glDepthMask(GL_TRUE);
    glClearStencil(0);
    glStencilMask(0xFF);
    // Depth and stencil are cleared in every frame, but colour only if the list asks, so a list
    // can be laid over a picture that is already there.
    glClear((list.clearColourBuffer ? GL_COLOR_BUFFER_BIT : 0u) | GL_DEPTH_BUFFER_BIT |
            GL_STENCIL_BUFFER_BIT);
    DrawMeshes(list, camera, static_cast<float>(width) / static_cast<float>(height));
    DrawUi(list, width, height);
    glBindVertexArray(0);
}

void Renderer::DrawMeshes(const RenderList& list, const Camera& camera, float aspect) {
    const auto& all = list.Meshes();
    if (all.empty()) {
        return;
    }
    // Sorting by mesh kind gives up the list's order between kinds. That does not show, because
    // blending is off and the depth test decides which surface is seen.
    std::array<std::vector<InstanceData>, kMeshKindCount> batches;
    for (const MeshInstance& m : all) {
        const int kind = static_cast<int>(m.mesh);
        // A zero scale draws nothing (and has no normal matrix).
        if (kind < 0 || kind >= kMeshKindCount || m.scale.x == 0.0f || m.scale.y == 0.0f ||
            m.scale.z == 0.0f) {
            continue;
        }
        batches[kind].push_back(InstanceData{ModelMatrix(m), m.colour});
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // A mirroring camera (one that keeps +X to the right while looking along +Z) flips the
    // winding of every triangle on screen, so the front faces turn with it.
    const glm::mat4 viewProjection = camera.ViewProjection(aspect);
    // A negative determinant of the view's 3 x 3 part means that it mirrors. With the wrong
    // winding, culling would remove the faces turned to the camera and keep those behind.
    glFrontFace(glm::determinant(glm::mat3(camera.view)) < 0.0f ? GL_CW : GL_CCW);
    glDisable(GL_BLEND);
    meshProgram_->Use();
    meshProgram_->Set("uViewProjection", viewProjection);
    // A direction of length 0 cannot be normalised (it would divide by 0), so the light then
    // shines straight down.
    const glm::vec3 dir = glm::length(list.light.direction) > 0.0f
                              ? glm::normalize(list.light.direction)
                              : glm::vec3(0.0f, -1.0f, 0.0f);
    meshProgram_->Set("uLightDirection", dir);
    meshProgram_->Set("uLightColour", list.light.colour * list.light.intensity);
    meshProgram_->Set("uAmbient", list.light.ambient);
    for (int k = 0; k < kMeshKindCount; ++k) {
        if (batches[k].empty()) {
            continue;
        }
        const GpuMesh& mesh = meshes_[k];
        glBindVertexArray(mesh.vao);
        // The array buffer binding is not part of the vertex array and has to be set for the
        // upload. glBufferData replaces the whole storage, so no instance of an earlier frame is
        // left over when this batch is smaller.
        glBindBuffer(GL_ARRAY_BUFFER, mesh.instances);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(batches[k].size() * sizeof(InstanceData)),
                     batches[k].data(), GL_STREAM_DRAW);
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(batches[k].size()));
        ++drawCalls_;
    }
}

namespace {

// GL puts the reference on the left of the comparison: Less passes where the reference is less
// than the stored value, so reference 1 passes over a stored 3 and not the other way round.
GLenum ToGl(StencilCompare compare) {
    switch (compare) {
        case StencilCompare::Always:
            return GL_ALWAYS;
        case StencilCompare::Never:
            return GL_NEVER;
        case StencilCompare::Equal:
            return GL_EQUAL;
        case StencilCompare::NotEqual:
            return GL_NOTEQUAL;
        case StencilCompare::Less:
            return GL_LESS;
        case StencilCompare::LessEqual:
            return GL_LEQUAL;
        case StencilCompare::Greater:
            return GL_GREATER;
        case StencilCompare::GreaterEqual:
            return GL_GEQUAL;
    }
    // Reached only by a value outside the enum, which then lets everything through.
    return GL_ALWAYS;
}

// Two clips that let the same pixels through (the same scissor, or the same masks and test;
// without masks the test is not used, so it does not part them).
bool SameClip(const UiClip& a, const UiClip& b) {
    return a.scissor == b.scissor && a.stencilMasks == b.stencilMasks &&
           (a.stencilMasks.empty() || (a.compare == b.compare && a.stencilRef == b.stencilRef &&
                                       a.stencilReadMask == b.stencilReadMask));
}

}  // namespace

// Sets the GL state for one clip; batch_ must be empty, or waiting rectangles would be drawn as
// part of the first mask. Stencil masks take precedence: the scissor of a clip that has both is
// not applied. A clip with neither changes nothing. height is that of the target in pixels, needed
// to turn the scissor upside down.
void Renderer::BeginClip(const UiClip& clip, int height) {
    if (!clip.stencilMasks.empty()) {
        // glClear also obeys the scissor, so it goes off before the stencil is cleared.
        glDisable(GL_SCISSOR_TEST);
        glEnable(GL_STENCIL_TEST);
        glStencilMask(0xFF);
        glClearStencil(0);
        glClear(GL_STENCIL_BUFFER_BIT);
        // The masks are drawn like any rectangle but must leave marks in the stencil only.
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        const glm::vec4 fullUv(0.0f, 0.0f, 1.0f, 1.0f);
        // Mask k sets bit k where the k masks around it are all set: inside the first k
        // masks the value is 2^k - 1 (at most 8 nested masks, the stencil's bits).
        const int count = std::min<int>(static_cast<int>(clip.stencilMasks.size()), 8);
        for (int k = 0; k < count; ++k) {
            const int below = (1 << k) - 1;
            // With two masks: mask 0 tests no bits (read mask 0), so it passes everywhere and
            // writes bit 0. Mask 1 has reference 3 and read mask 1, passes where bit 0 is set and
            // writes only bit 1 through write mask 2, which makes the value 3. The reference
            // carries the new bit as well because GL_REPLACE writes the reference.
            glStencilFunc(GL_EQUAL, (1 << (k + 1)) - 1, static_cast<GLuint>(below));
            glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
            glStencilMask(static_cast<GLuint>(1 << k));
            // The white is never seen, but its alpha must be above 0 or DrawRect would drop the
            // mask. A mask without width or height draws nothing, so its bit, and those of the
            // masks within it, stay clear everywhere.
            DrawRect(clip.stencilMasks[static_cast<std::size_t>(k)], glm::vec4(1.0f), 0, fullUv, 0,
                     0.0f);
            // Each mask has its own stencil state and must be sent before the next one changes it.
            FlushUi();
        }
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        // The elements are tested against the masks but must not write to them, since the whole
        // run of elements shares this set-up.
        glStencilMask(0);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        glStencilFunc(ToGl(clip.compare), clip.stencilRef,
                      static_cast<GLuint>(clip.stencilReadMask));
        return;
    }
    if (clip.scissor) {
        const UiRect& r = *clip.scissor;
        // GL counts window rows from the bottom; the rectangle's y from the top.
        const int x0 = static_cast<int>(std::floor(r.x));
        const int x1 = static_cast<int>(std::ceil(r.x + r.width));
        // Rounding goes outwards, so pixels covered in part stay visible. In a target 100 high, y
        // 10.5 and height 20 give floor(69.5) = 69 to ceil(89.5) = 90, a scissor 21 rows high.
        const int y0 = static_cast<int>(std::floor(static_cast<float>(height) - r.y - r.height));
        const int y1 = static_cast<int>(std::ceil(static_cast<float>(height) - r.y));
        glEnable(GL_SCISSOR_TEST);
        // GL refuses a negative size and would keep the scissor set before, so a rectangle turned
        // inside out becomes an empty one.
        glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
    }
}

// Must get the same clip as BeginClip, because what is switched off depends on what that clip has.
// The batch drawn under it must be flushed before.
void Renderer::EndClip(const UiClip& clip) {
    if (!clip.stencilMasks.empty()) {
        // BeginClip left stencil writes off, and the next clear of the stencil would do nothing
        // without this.
        glStencilMask(0xFF);
        glDisable(GL_STENCIL_TEST);
    }
    if (clip.scissor) {
        glDisable(GL_SCISSOR_TEST);
    }
}

// Walks the elements in draw order, turns each into rectangles and breaks the batch where the clip
// changes. It makes the GL state that FlushUi relies on: the program, the quad's vertex array, the
// instance buffer and texture unit 0.
void Renderer::DrawUi(const RenderList& list, int width, int height) {
    if (list.Ui().empty()) {
        return;
    }
    // UI order alone decides what lies on top, and the quad's winding is of no account.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha gets its own factors so that the target's alpha adds up as coverage: 0.5 over 0.5
    // gives 0.5 + 0.5 * 0.5 = 0.75. With the colour's factors it would be 0.5, which matters when
    // the target is later read or drawn as a picture.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    uiProgram_->Use();
    uiProgram_->Set("uScreen", glm::vec2(static_cast<float>(width), static_cast<float>(height)));
    uiProgram_->Set("uTexture", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(quadVao_);
    // Stays bound for the whole loop, because FlushUi uploads to whatever array buffer is bound.
    // Code called from the loop must not bind another one.
    glBindBuffer(GL_ARRAY_BUFFER, uiInstances_);
    batch_.clear();
    batchTexture_ = 0;
    const glm::vec4 fullUv(0.0f, 0.0f, 1.0f, 1.0f);
    // The clip set up now: a run of elements with equal clips is set up once and batched.
    const UiClip* active = nullptr;
    for (std::size_t index : list.UiDrawOrder()) {
        const UiElement& element = list.Ui()[index];
        const auto& item = element.item;
        // The order matters: the waiting rectangles belong to the old clip and are sent first,
        // then that clip is undone, and only then is the new one set up. The pointer refers into
        // the list, which does not change while it is drawn.
        if (active == nullptr || !SameClip(*active, element.clip)) {
            FlushUi();
            if (active != nullptr) {
                EndClip(*active);
            }
            BeginClip(element.clip, height);
            active = &element.clip;
        }
        if (const auto* quad = std::get_if<UiQuad>(&item)) {
            if (quad->renderTexture != 0) {
                // The id is 0 for a render texture that has not been drawn or was released, and
                // the quad is then left out.
                const TextureId colour = RenderTextureColour(quad->renderTexture);
                if (colour != 0) {
                    // GL's rows run bottom-up: v counts from the picture's bottom.
                    const glm::vec4 uv(quad->uv.x, 1.0f - quad->uv.y, quad->uv.z,
                                       1.0f - quad->uv.w);
                    // A uv of (0, 0, 1, 1) has become (0, 1, 1, 0): the quad's top edge reads the
                    // highest v, where GL keeps the top row.
                    DrawRect(quad->rect, quad->colour, colour, uv, 0, 0.0f);
                }
            } else if (quad->picture != nullptr) {
                const TextureId picture = PictureTexture(*quad->picture);
                // An empty picture has no texture and is skipped, not drawn as a plain rectangle.
                if (picture != 0) {
                    DrawRect(quad->rect, quad->colour, picture, quad->uv, 0, 0.0f);
                }
            } else {
                // Texture 0 is allowed here and means a rectangle of plain colour.
                DrawRect(quad->rect, quad->colour, quad->texture, quad->uv, 0, 0.0f);
            }
        } else if (const auto* sprite = std::get_if<UiSprite>(&item)) {
            switch (sprite->shape) {
                case SpriteShape::Png: {
                    const TextureId texture = SpriteTexture(sprite->path);
                    // A sprite that could not be loaded draws nothing; SpriteTexture has logged
                    // the reason.
                    if (texture != 0) {
                        DrawRect(sprite->rect, sprite->colour, texture, fullUv, 0, 0.0f);
                    }
                    break;
                }
                case SpriteShape::RoundedRect:
                    DrawRect(sprite->rect, sprite->colour, 0, fullUv, 1, sprite->cornerRadius,
                             sprite->edgeWidth, sprite->edgeColour);
                    break;
                case SpriteShape::Circle:
                    DrawRect(sprite->rect, sprite->colour, 0, fullUv, 2, 0.0f, sprite->edgeWidth,
                             sprite->edgeColour);
                    break;
            }
        } else if (const auto* text = std::get_if<UiText>(&item)) {
            DrawText(*text);
        }
    }
    // The last run is still waiting and needs its clip, so it is sent before EndClip.
    FlushUi();
    if (active != nullptr) {
        EndClip(*active);
    }
    glDisable(GL_BLEND);
}

// Sends the collected rectangles as one instanced draw. An empty batch returns without touching
// GL, so callers outside DrawUi, such as DestroyTexture, can reach it when no UI is being drawn.
void Renderer::FlushUi() {
    if (batch_.empty()) {
        return;
    }
    // Bound only now, because uploads between two DrawRect calls leave their own texture bound.
    // With id 0 no rectangle of the batch samples a texture, so whichever is bound does not
    // matter.
    if (batchTexture_ != 0) {
        glBindTexture(GL_TEXTURE_2D, textures_.at(batchTexture_).id);
    }
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch_.size() * sizeof(UiInstance)),
                 batch_.data(), GL_STREAM_DRAW);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(batch_.size()));
    ++drawCalls_;
    batch_.clear();
    batchTexture_ = 0;
}

// Keeps one GL texture per picture id and makes it anew when the version has changed. Destroying
// the old one first sends any rectangles that still wait for it, so they show the old pixels as
// they should.
TextureId Renderer::PictureTexture(const Texture2D& picture) {
    auto it = pictures_.find(picture.Id());
    if (it != pictures_.end() && it->second.version != picture.Version()) {
        DestroyTexture(it->second.texture);
        pictures_.erase(it);
        it = pictures_.end();
    }
    if (it == pictures_.end()) {
        it = pictures_
                 .emplace(picture.Id(),
                          CachedPicture{CreateTexture(picture.Pixels()), picture.Version(), 0})
                 .first;
    }
    // Stamped on each use, new or found: EvictOldTexts drops the entry by its age.
    it->second.lastFrame = frame_;
    return it->second.texture;
}

// Adds one rectangle to the batch and flushes only when a second texture turns up. Plain
// rectangles fit into any batch, because a flag per instance tells the shader whether to sample.
// The run plain, A, plain, B sends the first three together when B arrives.
void Renderer::DrawRect(const UiRect& rect, const glm::vec4& colour, TextureId texture,
                        const glm::vec4& uv, int shape, float radius, float edge,
                        const glm::vec4& edgeColour) {
    // The shader multiplies the output's alpha by the fill's, edge band included, so a fill of
    // alpha 0 would show nothing at all.
    if (rect.width <= 0.0f || rect.height <= 0.0f || colour.a <= 0.0f) {
        return;
    }
    const auto it = texture != 0 ? textures_.find(texture) : textures_.end();
    const bool textured = it != textures_.end();
    if (texture != 0 && !textured) {
        Log::Warning("[Renderer] unknown texture " + std::to_string(texture) +
                     ": drawn in plain colour");
    }
    if (textured && batchTexture_ != 0 && batchTexture_ != texture) {
        FlushUi();
    }
    // A batch begun with plain rectangles takes on the first texture that comes along.
    if (textured) {
        batchTexture_ = texture;
    }
    batch_.push_back(
        UiInstance{glm::vec4(rect.x, rect.y, rect.width, rect.height), uv, colour, edgeColour,
                   glm::vec4(static_cast<float>(shape), radius, edge, textured ? 1.0f : 0.0f)});
}

// Draws a text as one rectangle with a rendered picture of it, which is kept in texts_ and reused
// while size, colour and wording stay the same. The picture lies in a shared atlas page if there
// is room, so that many texts go into one draw call, and otherwise has a texture of its own.
void Renderer::DrawText(const UiText& text) {
    if (text.text.empty() || text.colour.a <= 0.0f) {
        return;
    }
    // The letters' colour is drawn into the picture (emoji keep theirs); only the alpha is
    // applied when it is drawn.
    const glm::u8vec3 letters(glm::clamp(glm::vec3(text.colour), 0.0f, 1.0f) * 255.0f + 0.5f);
    // Alpha is left out of the key, so a fading text reuses one picture. The text comes last: the
    // numbers before it hold no line break, so a line break in the text cannot make two keys
    // equal.
    const std::string key = std::to_string(text.fontSize) + '\n' + std::to_string(letters.r) + ',' +
                            std::to_string(letters.g) + ',' + std::to_string(letters.b) + '\n' +
                            text.text;
    auto it = texts_.find(key);
    if (it == texts_.end()) {
        const Font* font = fonts_->Get(text.fontSize);
        // Nothing is cached when the font or the picture is missing, so the next draw tries again.
        if (font == nullptr) {
            return;
        }
        const Image image = font->Render(text.text, letters);
        if (image.Empty()) {
            return;
        }
        CachedText cached;
        cached.width = image.Width();
        cached.height = image.Height();
        // A refusal comes before cached is touched. A page below 0 then marks a text with its own
        // texture, here and in FreeText.
        if (!PlaceInAtlas(image, cached)) {
            cached.texture = CreateTexture(image);
        }
        it = texts_.emplace(key, cached).first;
    }
    CachedText& cached = it->second;
    cached.lastFrame = frame_;
    const float w = static_cast<float>(cached.width);
    const float h = static_cast<float>(cached.height);
    float x = text.rect.x;
    // A text wider than its rectangle hangs over evenly: 120 in 100 starts 10 to the left. Nothing
    // here cuts it off; that is left to the clip.
    if (text.align == TextAlign::Center) {
        x += (text.rect.width - w) * 0.5f;
    } else if (text.align == TextAlign::Right) {
        x += text.rect.width - w;
    }
    float y = text.rect.y;
    if (text.verticalAlign == TextVerticalAlign::Middle) {
        y += (text.rect.height - h) * 0.5f;
    } else if (text.verticalAlign == TextVerticalAlign::Bottom) {
        y += text.rect.height - h;
    }
    glm::vec4 uv(0.0f, 0.0f, 1.0f, 1.0f);
    // Worked out on each draw, not stored, since a page can grow: a text at y 64 has v 0.25 on a
    // page 256 high and 0.125 once that is 512.
    if (cached.page >= 0) {
        const auto pageHeight = static_cast<float>(textures_.at(cached.texture).height);
        uv = glm::vec4(static_cast<float>(cached.x) / kAtlasWidth,
                       static_cast<float>(cached.y) / pageHeight,
                       static_cast<float>(cached.x + cached.width) / kAtlasWidth,
                       static_cast<float>(cached.y + cached.height) / pageHeight);
    }
    // Whole pixels keep the glyphs sharp.
    DrawRect(UiRect{std::round(x), std::round(y), w, h}, glm::vec4(1.0f, 1.0f, 1.0f, text.colour.a),
             cached.texture, uv, 0, 0.0f);
}

// Finds room for a picture in the atlas and uploads it. Pages are split into rows (shelves), and
// each row keeps a list of its free stretches. The first row that fits wins; otherwise a new row
// is opened on a page with room, or on a new page. False, with text unchanged, means that it is
// too big or that the pages are full.
bool Renderer::PlaceInAtlas(const Image& image, CachedText& text) {
    // Each text keeps a transparent column to its right and a row below it, so that filtering
    // at its edges never picks up a neighbour.
    const int width = image.Width() + 1;
    const int height = image.Height() + 1;
    if (width > kAtlasWidth || height > kAtlasMaxHeight) {
        return false;
    }
    // Rows are made in steps of 8 pixels and take texts at most one step lower than they are.
    const int rowHeight = std::min(kAtlasMaxHeight, (height + 7) / 8 * 8);
    const auto fits = [&](const AtlasShelf& shelf) {
        // A row without live texts is open to any height that fits: wasting some of it is better
        // than leaving it idle.
        return shelf.height >= height && (shelf.live == 0 || shelf.height <= rowHeight + 8);
    };
    int pageIndex = -1;
    AtlasShelf* shelf = nullptr;
    std::size_t spanIndex = 0;
    for (std::size_t p = 0; p < atlas_.size() && shelf == nullptr; ++p) {
        for (AtlasShelf& candidate : atlas_[p].shelves) {
            if (!fits(candidate)) {
                continue;
            }
            for (std::size_t k = 0; k < candidate.free.size(); ++k) {
                if (candidate.free[k].width >= width) {
                    pageIndex = static_cast<int>(p);
                    shelf = &candidate;
                    spanIndex = k;
                    break;
                }
            }
            if (shelf != nullptr) {
                break;
            }
        }
    }
    if (shelf == nullptr) {
        std::size_t p = 0;
        // New rows are stacked from the top, so a page has room if the row fits between usedHeight
        // and the greatest height.
        while (p < atlas_.size() && atlas_[p].usedHeight + rowHeight > kAtlasMaxHeight) {
            ++p;
        }
        if (p == atlas_.size()) {
            if (atlas_.size() >= kMaxAtlasPages) {
                return false;
            }
            AtlasPage page;
            page.texture = nextTexture_++;
            // The page starts with GL name 0 and height 0, and GrowPage makes its first texture.
            // Registering it now gives it a TextureId that stays the same through later growth.
            textures_.emplace(page.texture, GpuTexture{0, kAtlasWidth, 0});
            atlas_.push_back(std::move(page));
        }
        const int needed = atlas_[p].usedHeight + rowHeight;
        const int pageHeight = textures_.at(atlas_[p].texture).height;
        if (needed > pageHeight) {
            // Doubling keeps the number of copies low as rows are added one by one: from 256, a
            // need of 600 goes to 512 and then 1024.
            int grown = std::max(pageHeight, kAtlasStartHeight);
            while (grown < needed) {
                grown *= 2;
            }
            GrowPage(atlas_[p], grown);
        }
        AtlasPage& page = atlas_[p];
        // usedHeight is raised only after the growth above, because GrowPage takes it as the
        // number of rows worth copying.
        page.shelves.push_back(AtlasShelf{page.usedHeight, rowHeight, 0, {{0, kAtlasWidth}}});
        page.usedHeight += rowHeight;
        pageIndex = static_cast<int>(p);
        shelf = &page.shelves.back();
        spanIndex = 0;
    }
    // The text takes the left end of the stretch, so the list stays ordered by x, which FreeText
    // relies on. A stretch used up to the last pixel is removed.
    AtlasSpan& span = shelf->free[spanIndex];
    text.page = pageIndex;
    text.texture = atlas_[static_cast<std::size_t>(pageIndex)].texture;
    text.x = span.x;
    text.y = shelf->y;
    span.x += width;
    span.width -= width;
    if (span.width == 0) {
        shelf->free.erase(shelf->free.begin() + static_cast<std::ptrdiff_t>(spanIndex));
    }
    ++shelf->live;

    // The border is uploaded along with the picture, since the place may hold undefined pixels or
    // the remains of an earlier text.
    Image padded(width, height, glm::u8vec4(0));
    for (int row = 0; row < image.Height(); ++row) {
        for (int column = 0; column < image.Width(); ++column) {
            padded.SetPixel(column, row, image.Pixel(column, row));
        }
    }
    glBindTexture(GL_TEXTURE_2D, textures_.at(text.texture).id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Rectangles of this page may still wait in batch_. They are not disturbed, because this
    // stretch was free and texts are given back only after the frame's last flush.
    glTexSubImage2D(GL_TEXTURE_2D, 0, text.x, text.y, width, height, GL_RGBA, GL_UNSIGNED_BYTE,
                    padded.Data());
    return true;
}

// Gives the page a taller texture and copies the used rows to the same positions, so the x and y
// kept in CachedText stay right. Width and TextureId do not change. It also makes the first
// texture of a new page.
void Renderer::GrowPage(AtlasPage& page, int height) {
    // The rectangles of the batch were taken against the page's old height.
    if (batchTexture_ == page.texture) {
        FlushUi();
    }
    GpuTexture& texture = textures_.at(page.texture);
    // Undefined pixels: each text uploads its rectangle and its border.
    const unsigned id = NewGlTexture(kAtlasWidth, height, nullptr);
    if (texture.id != 0) {
        // The rows in use move over on the driver's side, through a framebuffer read from.
        GLint previousRead = 0;
        // Only the read binding is borrowed and put back. The draw binding is left alone, as a
        // frame may be in progress.
        glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previousRead);
        unsigned framebuffer = 0;
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture.id,
                               0);
        // Copies into the texture that NewGlTexture left bound, so nothing may bind another one in
        // between. The smaller of the two heights keeps the copy inside the old texture.
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, kAtlasWidth,
                            std::min(page.usedHeight, texture.height));
        glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(previousRead));
        glDeleteFramebuffers(1, &framebuffer);
        glDeleteTextures(1, &texture.id);
    }
    texture.id = id;
    texture.height = height;
}

// Gives back what a text holds, either its own texture or its stretch of an atlas row. The pixels
// stay in the page until another text is uploaded over them. The caller still has to remove the
// entry from texts_.
void Renderer::FreeText(const CachedText& text) {
    if (text.page < 0) {
        DestroyTexture(text.texture);
        return;
    }
    AtlasPage& page = atlas_[static_cast<std::size_t>(text.page)];
    for (AtlasShelf& shelf : page.shelves) {
        // The y of a row is unique within its page, so it is enough to find the row.
        if (shelf.y != text.y) {
            continue;
        }
        --shelf.live;
        if (shelf.live == 0) {
            // When the last text leaves, the row becomes one free stretch again, whatever pieces
            // it was in.
            shelf.free = {AtlasSpan{0, kAtlasWidth}};
            return;
        }
        // Back into the row's free stretches (kept in order), joined with its neighbours.
        const AtlasSpan freed{text.x, text.width + 1};
        // With free stretches 0 to 10 and 30 to 50, a text at 10 of width 19 gives back 20 with
        // its border. It joins the right one (10 + 20 = 30, width 40), then the left one (0 + 10 =
        // 10, width 50), leaving a single stretch from 0 to 50.
        auto at =
            std::lower_bound(shelf.free.begin(), shelf.free.end(), freed,
                             [](const AtlasSpan& a, const AtlasSpan& b) { return a.x < b.x; });
        at = shelf.free.insert(at, freed);
        if (at + 1 != shelf.free.end() && at->x + at->width == (at + 1)->x) {
            at->width += (at + 1)->width;
            shelf.free.erase(at + 1);
        }
        // The left join comes last, because it erases the element that at points to.
        if (at != shelf.free.begin() && (at - 1)->x + (at - 1)->width == at->x) {
            (at - 1)->width += at->width;
            shelf.free.erase(at);
        }
        return;
    }
}

void Renderer::EvictOldTexts() {
    // Texts not drawn for a few seconds give their textures (or atlas rectangles) back.
    constexpr std::uint64_t kKeepFrames = 300;
    for (auto it = texts_.begin(); it != texts_.end();) {
        // A text last drawn in frame 100 is kept through frame 400 and goes in frame 401. The
        // stamp is never ahead of frame_, so the unsigned difference does not wrap.
        if (frame_ - it->second.lastFrame > kKeepFrames) {
            // FreeText reads the entry, so it must come before the erase.
            FreeText(it->second);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = pictures_.begin(); it != pictures_.end();) {
        if (frame_ - it->second.lastFrame > kKeepFrames) {
            DestroyTexture(it->second.texture);
            it = pictures_.erase(it);
        } else {
            ++it;
        }
    }
}

// Loads a sprite on first use and remembers the result by path. Sprites are not dropped with age
// as texts and pictures are.
TextureId Renderer::SpriteTexture(const std::string& path) {
    auto it = sprites_.find(path);
    if (it != sprites_.end()) {
        return it->second;
    }
    TextureId id = 0;
    if (settings_.assetsRoot.empty()) {
        Log::Error("[Renderer] no assets root set: cannot load sprite " + path);
    } else if (!SafeRelativePath(path)) {
        Log::Error("[Renderer] sprite path leaves the assets root: " + path);
    } else {
        id = LoadTexture((std::filesystem::path(settings_.assetsRoot) / path).string());
    }
    // A failure is remembered as 0 too, so a missing file is read and logged once, not in every
    // frame.
    sprites_.emplace(path, id);
    return id;
}

// Draws a full frame, eviction included, into an offscreen target and reads it back. The target is
// kept for the next call of the same size. Afterwards framebuffer 0 is bound, not the one bound
// before, and the viewport is still that of the image.
Image Renderer::RenderToImage(const RenderList& list, const Camera& camera, int width, int height,
                              std::string* error) {
    if (!target_ || target_->Width() != width || target_->Height() != height) {
        // The old target goes first, so that two of them are never held at once.
        target_.reset();
        std::string reason;
        target_ = RenderTarget::Create(width, height, &reason);
        if (!target_) {
            if (error) {
                *error = reason;
            }
            return Image();
        }
    }
    target_->Bind();
    Draw(list, camera, width, height);
    Image image = target_->ReadPixels();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    const GLenum status = glGetError();
    if (status != GL_NO_ERROR) {
        if (error) {
            *error = "OpenGL error " + std::to_string(status) + " while rendering offscreen";
        }
        return Image();
    }
    return image;
}

// Draws a list into the render texture with this id, making it on first use. An unchanged size and
// depth keeps the target and its pixels, so a list that does not clear the colour draws over the
// earlier picture; any change starts a new target with undefined contents.
bool Renderer::DrawToRenderTexture(RenderTextureId id, int width, int height, int depthBits,
                                   const RenderList& list, const Camera& camera,
                                   std::string* error) {
    auto fail = [error](const std::string& what) {
        if (error) {
            *error = what;
        }
        return false;
    };
    if (id == 0) {
        return fail("render texture id 0 is not a render texture");
    }
    auto it = renderTextures_.find(id);
    if (it != renderTextures_.end() &&
        (it->second.target->Width() != width || it->second.target->Height() != height ||
         it->second.target->DepthBits() != depthBits)) {
        // Releasing drops the old TextureId as well, and the new target gets another one. Quads
        // are not affected, because they name the render texture's id and look the colour up when
        // drawn.
        ReleaseRenderTexture(id);
        it = renderTextures_.end();
    }
    if (it == renderTextures_.end()) {
        std::string reason;
        auto target = RenderTarget::Create(width, height, depthBits, &reason);
        if (!target) {
            return fail("render texture " + std::to_string(id) + ": " + reason);
        }
        GpuRenderTexture entry;
        // The colour texture is registered like any other so that DrawRect and FlushUi can use it.
        // It is marked as borrowed because the RenderTarget deletes it.
        entry.colour = nextTexture_++;
        textures_.emplace(entry.colour,
                          GpuTexture{target->ColourTexture(), width, height, /*borrowed=*/true});
        entry.target = std::move(target);
        it = renderTextures_.emplace(id, std::move(entry)).first;
    }
    GLint previousFramebuffer = 0;
    GLint previousViewport[4] = {0, 0, 0, 0};
    // Bind changes the framebuffer and the viewport, so both are saved and put back for a caller
    // that is drawing elsewhere.
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previousFramebuffer);
    glGetIntegerv(GL_VIEWPORT, previousViewport);
    it->second.target->Bind();
    DrawFrame(list, camera, width, height);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(previousFramebuffer));
    glViewport(previousViewport[0], previousViewport[1], previousViewport[2], previousViewport[3]);
    const GLenum status = glGetError();
    // The entry stays in place after an error, so HasRenderTexture answers true even though this
    // call failed.
    if (status != GL_NO_ERROR) {
        return fail("OpenGL error " + std::to_string(status) + " while drawing render texture " +
                    std::to_string(id));
    }
    return true;
}

// Forgets the borrowed colour entry, then destroys the target, which deletes the GL texture
// itself. An unknown id does nothing.
void Renderer::ReleaseRenderTexture(RenderTextureId id) {
    auto it = renderTextures_.find(id);
    if (it == renderTextures_.end()) {
        return;
    }
    textures_.erase(it->second.colour);
    renderTextures_.erase(it);
}

bool Renderer::HasRenderTexture(RenderTextureId id) const {
    return renderTextures_.count(id) != 0;
}

std::vector<RenderTextureId> Renderer::RenderTextureIds() const {
    std::vector<RenderTextureId> ids;
    ids.reserve(renderTextures_.size());
    for (const auto& [id, entry] : renderTextures_) {
        ids.push_back(id);
    }
    return ids;
}

// 0 stands for an unknown render texture, which DrawUi takes as nothing to draw.
TextureId Renderer::RenderTextureColour(RenderTextureId id) const {
    auto it = renderTextures_.find(id);
    return it == renderTextures_.end() ? 0 : it->second.colour;
}

// An unknown id gives an empty image. Otherwise the read framebuffer is 0 afterwards, as
// ReadPixels leaves it.
Image Renderer::ReadRenderTexture(RenderTextureId id) const {
    auto it = renderTextures_.find(id);
    return it == renderTextures_.end() ? Image() : it->second.target->ReadPixels();
}

// Uploads an image and gives it the next id, or returns 0 for an empty one. Ids count up and are
// not handed out again, so an old id is simply not found and does not name a newer texture.
TextureId Renderer::CreateTexture(const Image& image) {
    if (image.Empty()) {
        return 0;
    }
    GpuTexture texture;
    texture.width = image.Width();
    texture.height = image.Height();
    texture.id = NewGlTexture(image.Width(), image.Height(), image.Data());
    const TextureId id = nextTexture_++;
    textures_.emplace(id, texture);
    return id;
}

TextureId Renderer::LoadTexture(const std::string& path) {
    std::string error;
    auto image = Image::LoadPng(path, &error);
    if (!image) {
        Log::Error("[Renderer] " + error);
        return 0;
    }
    return CreateTexture(*image);
}

// Deletes a texture and its entry; unknown ids are ignored. Entries in texts_ and pictures_ are
// not touched, so code that destroys a texture held there must remove the entry itself, as
// PictureTexture and EvictOldTexts do.
void Renderer::DestroyTexture(TextureId id) {
    auto it = textures_.find(id);
    // A render texture's colour goes with ReleaseRenderTexture.
    if (it == textures_.end() || it->second.borrowed) {
        return;
    }
    // The waiting rectangles name this id, and FlushUi would no longer find it after the erase.
    if (id == batchTexture_) {
        FlushUi();
    }
    glDeleteTextures(1, &it->second.id);
    textures_.erase(it);
    // The path stays known with id 0, so the sprite is not loaded again and draws nothing from now
    // on.
    for (auto& [path, sprite] : sprites_) {
        if (sprite == id) {
            sprite = 0;
        }
    }
}

// An unknown id gives 0 x 0. For an atlas page the height is the present one, which can grow.
glm::ivec2 Renderer::TextureSize(TextureId id) const {
    auto it = textures_.find(id);
    return it == textures_.end() ? glm::ivec2(0) : glm::ivec2(it->second.width, it->second.height);
}

}  // namespace engine
