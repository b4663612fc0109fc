#pragma once

#include <string>

#include "engine/core/scene_object.h"

namespace rivod {

/// A named parent for things that outlive scenes: the active object of that name, or else a new one that is kept
/// across loads. It is looked up again once it has been destroyed.
class KeptRoot {
public:
    explicit KeptRoot(std::string name) : m_name(std::move(name)) {}

    engine::Handle<engine::SceneObject> Get() {
        if (!m_object) m_object = engine::SceneObject::Find(m_name);
        if (!m_object) {
            m_object = engine::SceneObject::Create(m_name);
            engine::KeepAcrossLoads(m_object);
        }
        return m_object;
    }

private:
    std::string m_name;
    engine::Handle<engine::SceneObject> m_object;
};

}  // namespace rivod
