#pragma once

#include "support/content.h"
#include "support/engine_test.h"
#include "support/interface.h"

namespace rivod::test {

class ControlsFixture : public EngineTest {
protected:
    /// Puts a tree on the canvas and lays it out.
    engine::Handle<engine::SceneObject> Add(std::string_view json) {
        const auto object = Spawn(json, m_canvas);
        Frames();
        return object;
    }

    engine::Handle<engine::RectTransform> m_canvas = MakeCanvas();
};

}  // namespace rivod::test
