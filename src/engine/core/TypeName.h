// Run-time type names: "Velmora.PoolingSystem.PoolMan" (namespaces joined by dots) and the short
// name without namespaces ("PoolMan"), one interned string per type.
#pragma once

#include <string>
#include <typeinfo>

namespace engine {

namespace detail {
// The demangled name of a type with "::" written as ".".
std::string DottedTypeName(const std::type_info& type);
// The part after the last namespace separator, template arguments kept.
std::string ShortTypeName(const std::string& dotted);
}  // namespace detail

template <class T>
const std::string& TypeName() {
    static const std::string name = detail::DottedTypeName(typeid(T));
    return name;
}

template <class T>
const std::string& ShortTypeName() {
    static const std::string name = detail::ShortTypeName(TypeName<T>());
    return name;
}

}  // namespace engine
