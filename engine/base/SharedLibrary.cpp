/*
 * Wraps dlopen and dlsym and keeps the first error as text. With no dlclose here, the addresses
 * found outlive the SharedLibrary object, which LoadOnce relies on.
 */
#include "engine/base/SharedLibrary.h"

#include <dlfcn.h>

#include <utility>

namespace engine {

SharedLibrary::SharedLibrary(std::string name, const char* file) : name_(std::move(name)) {
    handle_ = dlopen(file, RTLD_LAZY | RTLD_LOCAL);
    if (handle_ == nullptr) {
        const char* why = dlerror();
        error_ = "cannot load " + name_ + ": " + (why != nullptr ? why : file);
    }
}

void* SharedLibrary::Symbol(const char* symbol) {
    void* found = handle_ != nullptr ? dlsym(handle_, symbol) : nullptr;
    // Keeps the first reason: later misses do not replace it.
    if (found == nullptr && error_.empty()) {
        error_ = name_ + " has no " + symbol;
    }
    return found;
}

}  // namespace engine
