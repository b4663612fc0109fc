#pragma once

#include <string>
#include <typeinfo>
#include <vector>

// Inheritance between classes that are known only by their type_info. Reading it from the C++ ABI's own records spares
// every bound class a set of cast functions, and covers the classes and interfaces that have no binding.

namespace rivod::script {

/// The direct public bases, in order.
std::vector<const std::type_info*> BasesOf(const std::type_info& type);
/// True for the class itself too.
bool Derives(const std::type_info& type, const std::type_info& base);
/// The `base` part of a whole object of class `type`, or null.
void* Upcast(void* object, const std::type_info& type, const std::type_info& base);
/// The C++ name, without the project's namespaces.
std::string ReadableName(const std::type_info& type);

}  // namespace rivod::script
