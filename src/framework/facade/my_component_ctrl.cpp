/*
 * Finds or creates the scene objects that Attach puts components on, and keeps them in one
 * service-wide table by name. The two destroy methods work from that table, so they reach only
 * objects recorded through Attach.
 */
#include "framework/facade/my_component_ctrl.h"

#include "base/ordered_map.h"
#include "engine/core/runtime.h"

namespace rivod {
namespace {

using Object = engine::Handle<engine::SceneObject>;

struct AttachedObjects {
    base::OrderedMap<std::string, Object> byName;
};

auto& Attached() {
    return engine::Service<AttachedObjects>().byName;
}

}  // namespace

void MyComponentCtrl::DestoryAllObj() {
    // The objects are destroyed first, because clearing the table drops the handles to them.
    for (const auto& entry : Attached()) engine::Destroy(entry.second);
    Attached().Clear();
}

void MyComponentCtrl::DestoryObj(const std::string& name) {
    engine::Destroy(Attached().Get(name));
    Attached().Remove(name);
}

Object MyComponentCtrl::TakeObject(const std::string& name, bool isNewObject, Object mainObject, bool isSubObject) {
    if (!isNewObject) return mainObject ? mainObject : engine::SceneObject::Create(name);
    if (const Object found = engine::SceneObject::Find(name)) return found;
    // With a main object but `isSubObject` false, the new object gets no parent and becomes a
    // root.
    return engine::SceneObject::Create(name, mainObject && isSubObject ? mainObject->GetTransform() : nullptr);
}

void MyComponentCtrl::Record(const std::string& name, Object object, bool keepAcrossLoads) {
    if (keepAcrossLoads) engine::KeepAcrossLoads(object);
    Attached().Add(name, object);
}

}  // namespace rivod
