#pragma once

#include "engine/canvas/canvas_component.h"

namespace rivod {

/// Gives its rectangle an aspect ratio, each time it is enabled.
class RectFixedScale : public engine::CanvasComponent {
public:
    static void Describe(engine::Fields<RectFixedScale>& fields);

private:
    void OnEnable() override;

    engine::Vector2 m_standSize{1, 1};
    bool m_baseOnWidth = true;
};

/// Resizes pieces that lie a quarter turn round, which anchors can't do, when its own size changes. In a frame in which
/// both width and height change, only the horizontal pieces follow.
class AdjustRotateUIObj : public engine::CanvasComponent {
public:
    static void Describe(engine::Fields<AdjustRotateUIObj>& fields);

private:
    struct UIRotateObj {
        static void Describe(engine::Fields<UIRotateObj>& fields) { fields.Add("uiRt", &UIRotateObj::uiRt); }

        engine::Handle<engine::RectTransform> uiRt;
        engine::Vector2 initSize;
    };

    void OnCreate() override;
    void OnUpdate() override;

    /// The pieces that follow the container along that axis.
    void Follow(engine::Axis axis, const std::vector<UIRotateObj>& pieces);

    std::vector<UIRotateObj> m_horizontal, m_vertical;
    engine::Vector2 m_lastSize;
};

}  // namespace rivod
