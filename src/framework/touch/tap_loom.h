#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "framework/touch/recognizers.h"

namespace rivod {

/// The gesture hub: hands each frame's touches to every recognizer in turn. Their callbacks may add and remove
/// recognizers; an error in one is logged, and the next recognizer runs.
class TapLoom : public engine::Component {
public:
    static constexpr int maxTouchesToProcess = 2;

    static void Describe(engine::Fields<TapLoom>& fields);

    /// Made on first use, on an object that outlives scene loads.
    static engine::Handle<TapLoom> instance();

    static void addGestureRecognizer(std::shared_ptr<TLAbstractGestureRecognizer> recognizer);
    /// Resets it. One that was not added is logged.
    static void removeGestureRecognizer(const std::shared_ptr<TLAbstractGestureRecognizer>& recognizer);

    static float ScreenPixelsPerCm();
    /// Pixels for each unit of the design resolution, as of the hub's creation.
    engine::Vector2 runtimeScaleModifier() const { return m_runtimeScaleModifier; }

private:
    void OnCreate() override;
    void OnUpdate() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

    void GatherTouches();
    void EndLostTouches();

    bool m_autoScaleRectsAndDistances = true;
    engine::Vector2 m_designTimeResolution{320, 180};
    engine::Vector2 m_runtimeScaleModifier{1, 1};
    std::vector<std::shared_ptr<TLAbstractGestureRecognizer>> m_gestureRecognizers;
    /// Whose turn is next in this frame's step.
    std::ptrdiff_t m_next = 0;
    std::array<TLTouch, maxTouchesToProcess> m_touchCache;
    TLAbstractGestureRecognizer::Touches m_liveTouches;
};

}  // namespace rivod
