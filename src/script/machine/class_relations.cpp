/*
 * Reads the type_info records of the C++ ABI to tell how classes inherit. Derives climbs the
 * public bases that BasesOf lists, while Upcast leaves both the search and the pointer's shift to
 * the runtime library. ReadableName stands apart: it only turns a class into text.
 */
#include "script/machine/class_relations.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <span>

namespace rivod::script {

std::vector<const std::type_info*> BasesOf(const std::type_info& type) {
    if (const auto* single = dynamic_cast<const abi::__si_class_type_info*>(&type)) return {single->__base_type};
    std::vector<const std::type_info*> bases;
    if (const auto* several = dynamic_cast<const abi::__vmi_class_type_info*>(&type)) {
        for (const auto& base : std::span(&several->__base_info[0], several->__base_count)) {
            // A private or protected base is left out, so Derives can't reach through it.
            if (base.__is_public_p()) bases.push_back(base.__base_type);
        }
    }
    return bases;
}

bool Derives(const std::type_info& type, const std::type_info& base) {
    return type == base ||
           std::ranges::any_of(BasesOf(type), [&](const std::type_info* direct) { return Derives(*direct, base); });
}

void* Upcast(void* object, const std::type_info& type, const std::type_info& base) {
    if (type == base) return object;
    const auto* target = dynamic_cast<const abi::__class_type_info*>(&base);
    // On success __do_upcast moves `object` to the base part, so the result can differ from the
    // pointer passed in.
    return target && type.__do_upcast(target, &object) ? object : nullptr;
}

std::string ReadableName(const std::type_info& type) {
    const std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                           std::free);
    std::string name = demangled ? demangled.get() : type.name();
    for (const std::string_view prefix : {"rivod::", "engine::", "base::", "script::", "(anonymous namespace)::"}) {
        // After an erase the search resumes at the same spot: "rivod::engine::Entity" loses both
        // prefixes and becomes "Entity".
        for (auto at = name.find(prefix); at != name.npos; at = name.find(prefix, at)) name.erase(at, prefix.size());
    }
    return name;
}

}  // namespace rivod::script
