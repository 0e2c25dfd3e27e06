// A linked GLSL program with cached uniform locations. Needs a current GL context.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include <glm/glm.hpp>

namespace engine {

class GlProgram {
  public:
    // Compiles and links; null (and the compiler's log in error) on failure.
    static std::unique_ptr<GlProgram> Create(const char* vertexSource, const char* fragmentSource,
                                             std::string* error = nullptr);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void Use() const;
    void Set(const char* name, int value);
    void Set(const char* name, float value);
    void Set(const char* name, const glm::vec2& value);
    void Set(const char* name, const glm::vec3& value);
    void Set(const char* name, const glm::vec4& value);
    void Set(const char* name, const glm::mat4& value);

  private:
    explicit GlProgram(unsigned id) : id_(id) {}
    int Location(const char* name);

    unsigned id_;
    std::unordered_map<std::string, int> locations_;
};

}  // namespace engine
