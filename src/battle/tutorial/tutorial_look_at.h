#pragma once

#include <string>

#include "engine/core/transform.h"

namespace rivod {

/// Keeps a pointer in the world turned towards an object, about the vertical only.
class TutorialLookAt : public engine::Component {
public:
    static void Describe(engine::Fields<TutorialLookAt>& fields);

    void ResetTransform();
    /// Does nothing when there is no active object at the path.
    void LookAt(const std::string& targetPath);
    void StopLookAt();

    engine::Handle<engine::Transform> Target;

private:
    void OnUpdate() override;

    bool m_facing = false;
};

}  // namespace rivod
