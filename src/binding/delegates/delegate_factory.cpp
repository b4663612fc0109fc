/*
 * Collects callback types during static initialisation and copies them into the registry service
 * when Register runs. Until then the create functions find none of them, so Init has to come
 * first.
 */
#include "binding/delegates/delegate_factory.h"

namespace rivod::binding {
namespace {

/// Filled before main starts.
std::vector<script::CallbackType>& Enlisted() {
    // Local to the function, so the list exists whichever source file enlists first.
    static std::vector<script::CallbackType> types;
    return types;
}

const script::DelegateType& Registered(const std::type_info& type) {
    return *engine::Service<script::CallbackTypes>().Require(type).type;
}

}  // namespace

void DelegateFactory::Register() {
    auto& registry = engine::Service<script::CallbackTypes>();
    // Emptied first, so that a repeated call does not add the types twice.
    registry.Clear();
    for (const script::CallbackType& type : Enlisted()) registry.Add(type);
}

base::DelegateList DelegateFactory::CreateDelegate(const std::type_info& type, const ScriptFunctionRef& function) {
    return script::MakeDelegate(Registered(type), function);
}

base::DelegateList DelegateFactory::CreateDelegate(const std::type_info& type, const ScriptFunctionRef& function,
                                                   const ScriptTableRef& self) {
    return script::MakeDelegate(Registered(type), function, &self);
}

std::span<const script::CallbackType> DelegateFactory::Types() {
    return Enlisted();
}

bool DelegateFactory::Enlist(const script::CallbackType& type) {
    Enlisted().push_back(type);
    // The result only gives RIVOD_CALLBACK a value to initialise its static with.
    return true;
}

}  // namespace rivod::binding
