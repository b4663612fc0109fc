#pragma once

#include <string>

#include "engine/core/scene_object.h"

namespace rivod {

/// Puts singleton components on named objects, and remembers the first object of each name.
class MyComponentCtrl {
public:
    /// Gives the T of an object, adding one when it has none. With `isNewObject` the object is the active one of that
    /// name, or a new one, which hangs under `mainObject` when `isSubObject` is set. Without it the object is
    /// `mainObject` itself, or a new one of that name when that is empty.
    template <class T>
    static engine::Handle<T> Attach(const std::string& name, bool isNewObject,
                                    engine::Handle<engine::SceneObject> mainObject = {}, bool isSubObject = true,
                                    bool keepAcrossLoads = false) {
        const auto object = TakeObject(name, isNewObject, mainObject, isSubObject);
        const engine::Handle<T> component = object->template GetOrAddComponent<T>();
        Record(name, object, keepAcrossLoads);
        return component;
    }

    static void DestoryAllObj();
    static void DestoryObj(const std::string& name);

private:
    static engine::Handle<engine::SceneObject> TakeObject(const std::string& name, bool isNewObject,
                                                          engine::Handle<engine::SceneObject> mainObject,
                                                          bool isSubObject);
    static void Record(const std::string& name, engine::Handle<engine::SceneObject> object, bool keepAcrossLoads);
};

}  // namespace rivod
