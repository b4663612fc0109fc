#pragma once

#include <vector>

#include "engine/canvas/canvas_component.h"

namespace rivod {
namespace engine {
class Image;
class Text;
}  // namespace engine

/// Sizes its rectangle to the images and texts below it, laid end to end; told to find neither, to its first child.
/// It counts only those that were active when it was created.
class PreferredAutoSize : public engine::CanvasComponent {
public:
    static void Describe(engine::Fields<PreferredAutoSize>& fields);

    /// Looks for the images and texts again, and refits.
    void ForceUpdate();
    void UpdateSize();

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;

    engine::Routine UpdateNextFrame();
    engine::Vector2 Measure() const;

    bool m_findImage = false;
    bool m_findText = false;
    /// For an axis that is not fitted.
    engine::Vector2 m_defaultSize;
    engine::Vector2 m_offset;
    bool m_applyWidth = false;
    bool m_applyHeight = false;
    bool m_needUpdate = false;
    bool m_delayUpdate = true;

    std::vector<engine::Handle<engine::Image>> m_images;
    std::vector<engine::Handle<engine::Text>> m_texts;
};

/// Keeps its rectangle sized after the first text on or below its object: round that text's rectangle or, with
/// "isMutil", to its preferred width or ("setHeight") its very size.
class ResetWidth : public engine::CanvasComponent {
public:
    static void Describe(engine::Fields<ResetWidth>& fields);

    void UpdateSize();

private:
    void OnStart() override;
    void OnUpdate() override { UpdateSize(); }

    float m_offset = 0;
    float m_high = 30;
    bool m_setHeight = false;
    bool m_isMutil = false;
    engine::Handle<engine::Text> m_text;
};

}  // namespace rivod
