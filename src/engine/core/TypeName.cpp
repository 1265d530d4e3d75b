// Demangling of type names for object names and log texts.
#include "engine/core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine::detail {

// Turns a run-time type into readable names: the first function demangles it and dots its
// namespaces, the second cuts that result down to the bare name.
std::string DottedTypeName(const std::type_info& type) {
    int status = 0;
    // The demangler returns a malloc'd buffer, hence std::free as deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    // A failed demangling falls back to the raw name.
    std::string name = (status == 0 && demangled) ? demangled.get() : type.name();
    std::string dotted;
    dotted.reserve(name.size());
    for (size_t i = 0; i < name.size(); ++i) {
        if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            dotted += '.';
            ++i;
        } else {
            dotted += name[i];
        }
    }
    return dotted;
}

std::string ShortTypeName(const std::string& dotted) {
    // Only dots outside template brackets separate namespaces.
    int depth = 0;
    // For "a.B<c.D>" the dot at 1 sets start to 2, giving "B<c.D>".
    size_t start = 0;
    for (size_t i = 0; i < dotted.size(); ++i) {
        char c = dotted[i];
        if (c == '<') ++depth;
        else if (c == '>') --depth;
        else if (c == '.' && depth == 0) start = i + 1;
    }
    return dotted.substr(start);
}

}  // namespace engine::detail
