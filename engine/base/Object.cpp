/*
 * Gives each new object its life token and the next id, starting at 1.
 */
#include "engine/base/Object.h"

namespace engine {
namespace {
std::int64_t g_nextInstanceId = 1;
}

Object::Object() : life_(std::make_shared<const char>('\0')), instanceId_(g_nextInstanceId++) {}

Object::~Object() = default;

}  // namespace engine
