#pragma once

#include "engine/core/core.h"

namespace rivod::engine {
class RectTransform;
class Text;
}  // namespace rivod::engine

namespace rivod {

/// Prints where its close button is, for checking a device's screen shape.
class UI_TestFull_Panel : public engine::Component {
public:
    static void Describe(engine::Fields<UI_TestFull_Panel>& fields);

private:
    void OnUpdate() override;

    engine::Handle<engine::Text> m_description;
    engine::Handle<engine::RectTransform> m_button;
    // Templates may set these.
    engine::Handle<engine::SceneObject> m_closeText, m_camera, m_changeText;
};

}  // namespace rivod
