/*
 * Makes an offscreen framebuffer from a colour texture and an optional depth renderbuffer, and
 * copies its pixels back into an Image. Create checks its arguments before it makes a GL object;
 * from then on the unique_ptr owns the half-built target, so a failed completeness check frees it
 * through the destructor. Bind leaves the target bound for the caller, while ReadPixels goes
 * through the read binding and sets that to 0 afterwards.
 */
#include "engine/render/RenderTarget.h"

#include <epoxy/gl.h>

namespace engine {

std::unique_ptr<RenderTarget> RenderTarget::Create(int width, int height, int depthBits,
                                                   std::string* error) {
    GLenum depthFormat = 0;
    switch (depthBits) {
        case 0:
            break;
        case 16:
            depthFormat = GL_DEPTH_COMPONENT16;
            break;
        // 24 and 32 bits come with an 8-bit stencil (masks drawn by the UI use it).
        case 24:
            depthFormat = GL_DEPTH24_STENCIL8;
            break;
        case 32:
            depthFormat = GL_DEPTH32F_STENCIL8;
            break;
        default:
            if (error) {
                *error = "render target depth of " + std::to_string(depthBits) +
                         " bits is not 0, 16, 24 or 32";
            }
            return nullptr;
    }
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
    if (width <= 0 || height <= 0 || width > maxSize || height > maxSize) {
        if (error) {
            *error = "render target size " + std::to_string(width) + " x " +
                     std::to_string(height) + " is not in 1 .. " + std::to_string(maxSize);
        }
        return nullptr;
    }
    std::unique_ptr<RenderTarget> target(new RenderTarget());
    target->width_ = width;
    target->height_ = height;
    target->depthBits_ = depthBits;
    glGenTextures(1, &target->colour_);
    glBindTexture(GL_TEXTURE_2D, target->colour_);
    // A null pointer only reserves storage: the pixels are undefined until something clears or
    // draws into the target.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter reads mipmaps, and with level 0 alone the texture would count
    // as incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (depthFormat != 0) {
        glGenRenderbuffers(1, &target->depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, target->depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, depthFormat, width, height);
    }
    // Keep whatever framebuffer the caller has bound (a frame may be half drawn).
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenFramebuffers(1, &target->framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, target->framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target->colour_, 0);
    if (target->depth_ != 0) {
        // The 16-bit format has no stencil and goes to the plain depth point; the other two pack
        // depth and stencil in one buffer that serves both.
        const GLenum attachment =
            depthBits == 16 ? GL_DEPTH_ATTACHMENT : GL_DEPTH_STENCIL_ATTACHMENT;
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, target->depth_);
    }
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // Rebinding comes before the status is looked at, so both ways out leave the caller's
    // framebuffer in place.
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        if (error) {
            *error = "offscreen framebuffer is incomplete (status " + std::to_string(status) + ")";
        }
        return nullptr;
    }
    return target;
}

RenderTarget::~RenderTarget() {
    glDeleteFramebuffers(1, &framebuffer_);
    if (depth_ != 0) {
        glDeleteRenderbuffers(1, &depth_);
    }
    glDeleteTextures(1, &colour_);
}

void RenderTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, width_, height_);
}

Image RenderTarget::ReadPixels() const {
    Image image(width_, height_);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    // Image rows follow each other without padding. An alignment of 8 left by other code would
    // stretch a row of 3 pixels from 12 bytes to 16.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, image.Data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL delivers the bottom row first.
    image.FlipVertically();
    return image;
}

}  // namespace engine
