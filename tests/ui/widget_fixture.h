#pragma once

#include "engine/canvas/graphics/text.h"
#include "support/content.h"
#include "support/interface.h"
#include "support/near.h"
#include "support/script_test.h"
#include "ui/root/ui_manager.h"

namespace rivod::test {

/// Puts a template's text under the interface root, where a unit is a pixel of the default screen.
inline engine::Handle<engine::SceneObject> Show(std::string_view json) {
    return Spawn(json, UIManager::GetInst()->GetTransform());
}

class WidgetTest : public ScriptTest {
protected:
    static constexpr engine::Vector2 kMiddle{667, 375};

    /// Shows the template, lets it start, and gives its first T.
    template <class T>
    engine::Handle<T> Start(std::string_view json) {
        const auto object = Show(json);
        Frames();
        return object->GetComponentInChildren<T>(true);
    }

    static engine::Handle<engine::RectTransform> RectOf(std::string_view path) {
        return Find<engine::RectTransform>(path);
    }

    /// A callback that notes its name in m_calls.
    auto Note(std::string name) {
        return [this, name](auto&&...) { m_calls.push_back(name); };
    }

    std::vector<std::string> m_calls;
};

}  // namespace rivod::test
