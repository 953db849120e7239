#pragma once

#include <dlfcn.h>

#include <string>
#include <type_traits>
#include <utility>

namespace eng {

// A shared library opened at run time rather than linked, for one a run may never use: loading it
// and what it pulls in would otherwise cost every start. It stays loaded for the rest of the run.
// Nothing throws: fault() says why the library cannot be used, from the first thing that failed.
class RuntimeLibrary {
public:
    // what: the words a fault starts with, such as "cannot load SDL_mixer".
    RuntimeLibrary(const char* file, std::string what) : file_(file), what_(std::move(what)) {
        handle_ = ::dlopen(file, RTLD_NOW | RTLD_LOCAL);
        if (!handle_) fault_ = what_ + ": " + ::dlerror();
    }

    // Points fn at the library's function of that name; a missing one becomes the fault.
    template <class Fn>
    void Resolve(Fn& fn, const char* name) {
        static_assert(std::is_pointer_v<Fn>);
        if (!handle_) return;
        fn = reinterpret_cast<Fn>(::dlsym(handle_, name));
        if (!fn && fault_.empty()) fault_ = what_ + ": " + file_ + " lacks " + name;
    }

    const std::string& fault() const { return fault_; }

private:
    const char* file_;
    std::string what_;
    void* handle_ = nullptr;
    std::string fault_;
};

}  // namespace eng
