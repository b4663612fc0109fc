#pragma once

#include <memory>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/core/component.h"

namespace rivod::engine {

class PoseBlender;

/// What Animation and Animator share: a turn in each frame's animation phase, in which clips are blended onto the
/// object's tree and their events are then sent. A clip finds its objects when it is first played.
class ClipPlayer : public Component {
public:
    ~ClipPlayer() override;

protected:
    ClipPlayer();

    PoseBlender& Blender();
    /// Notes the events on that stretch, to be sent once the pose is written.
    void NoteEvents(const AnimationClip& clip, double from, double to, WrapMode wrap);
    void OnEnable() override;

private:
    friend class ClipPlayers;

    virtual void Advance(float seconds) = 0;
    void RunFrame();

    std::unique_ptr<PoseBlender> m_blender;
    /// Each shares the ownership of its clip.
    std::vector<std::shared_ptr<const AnimationEvent>> m_dueEvents;
    bool m_listed = false;
};

}  // namespace rivod::engine
