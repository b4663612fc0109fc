#pragma once

#include <span>

#include "engine/core/component.h"
#include "script/delegates.h"

namespace rivod::binding {

/// Turns script functions into delegates of a type that is known only at run time, and takes them out of lists again.
/// A member that names its delegate type needs none of this: its wrapper converts the function itself.
class DelegateFactory {
public:
    static void Init() { Register(); }
    /// Clears the registry and fills it with every type that RIVOD_CALLBACK names.
    static void Register();

    // Both throw "Delegate {0} not register" for another type, and give the type's empty delegate for no function.
    static base::DelegateList CreateDelegate(const std::type_info& type, const ScriptFunctionRef& function);
    static base::DelegateList CreateDelegate(const std::type_info& type, const ScriptFunctionRef& function,
                                             const ScriptTableRef& self);

    template <class Delegate, class Entry>
    static Delegate RemoveDelegate(Delegate list, const Entry& functionOrDelegate) {
        static_cast<base::DelegateList&>(list) = script::RemoveDelegate(list, functionOrDelegate);
        return list;
    }

    static std::span<const script::CallbackType> Types();
    /// For RIVOD_CALLBACK.
    static bool Enlist(const script::CallbackType& type);
};

}  // namespace rivod::binding

/// Gives a base::Delegate type its script-side constructor and its place in the factory. Types of one signature differ
/// by their tag. `RIVOD_CALLBACK("UIWarpContent.OnStopFun", UIWarpContent::OnStopFun);`
#define RIVOD_CALLBACK(name, ...)                                        \
    [[maybe_unused]] static const bool RIVOD_JOIN(kCallback, __LINE__) = \
        ::rivod::binding::DelegateFactory::Enlist(::rivod::script::CallbackType::Of<__VA_ARGS__>(name))
