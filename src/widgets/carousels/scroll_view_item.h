#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"

namespace rivod {
namespace engine {
class Material;
class Tweenable;
}  // namespace engine

/// Only the first two move anything.
enum class SlideType { Left, Right, Up, Down };

/// One object of an EnhancedScrollView's ring.
class ScrollViewItem : public engine::Component {
public:
    /// A place in the ring, with the glow that belongs to it.
    struct Pose {
        engine::Vector3 position;
        engine::Quaternion rotation;
        engine::Color emission;
    };

    void SetNeighbors(engine::Handle<ScrollViewItem> left, engine::Handle<ScrollViewItem> right);

    Pose GetPose() const;
    void SetPose(const Pose& pose);
    /// Glides to where that neighbour is now; for Up and Down, to the one it last went to. Ignored during a move.
    void StartMove(SlideType type);
    /// Jumps to the end of a move that is under way.
    void FinishMove();

private:
    /// Null without a renderer.
    std::shared_ptr<engine::Material> OwnMaterial() const;

    engine::Handle<ScrollViewItem> m_left;
    engine::Handle<ScrollViewItem> m_right;
    engine::Handle<ScrollViewItem> m_destination;
    std::vector<std::shared_ptr<engine::Tweenable>> m_move;
};

}  // namespace rivod
