#pragma once

#include "engine/core/scene_object.h"

namespace rivod {
namespace engine {
class Button;
}

/// Beside a scroll rectangle with scrollbars: arrow buttons that slide its content by a step, each shown only while
/// there is more to see on its side. Any of the four may be absent.
class UI_ScrollerCtrl : public engine::Component {
public:
    enum Step : int { kLeft = 1, kRight, kUp, kDown };

    static void Describe(engine::Fields<UI_ScrollerCtrl>& fields);

    /// Reveals what lies on that side. Any other number does nothing.
    void SetContentOffset(int option);

private:
    void OnStart() override;

    engine::Handle<engine::Button> m_left;
    engine::Handle<engine::Button> m_right;
    engine::Handle<engine::Button> m_up;
    engine::Handle<engine::Button> m_down;
    engine::Handle<engine::SceneObject> m_content;
    float m_moveOffset = 200;
};

}  // namespace rivod
