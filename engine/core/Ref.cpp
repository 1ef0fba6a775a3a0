#include "engine/core/Ref.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#if defined(__GNUG__)
#include <cxxabi.h>
#endif

namespace engine {
namespace {

std::string Readable(const std::type_info& type) {
#if defined(__GNUG__)
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    if (status == 0 && name) return name.get();
#endif
    return type.name();
}

}  // namespace

void RefBase::FailEmpty(const std::type_info& type) {
    // Straight to stderr: the log may be muted, and the program ends here.
    std::fprintf(stderr, "empty Ref<%s> dereferenced\n", Readable(type).c_str());
    std::fflush(stderr);
    std::abort();
}

}  // namespace engine
