#pragma once

#include <memory>

#include "engine/core/scene_object.h"

namespace rivod {

class ResourceUse;

/// The own player's footsteps: a timeline whose template is loaded at the first walk and held until Release.
class WalkSound {
public:
    static constexpr const char* kTimeLineName = "SSS_BHeroAudio_Move";

    WalkSound() = default;
    WalkSound(const WalkSound&) = delete;
    WalkSound& operator=(const WalkSound&) = delete;

    /// Does nothing while the timeline plays. Before the template is there, it plays as soon as that arrives.
    void Start(engine::Handle<engine::SceneObject> model);
    void Stop();
    bool IsPlaying() const { return static_cast<bool>(m_timeLine); }
    /// Gives the template back, at once or when its load ends. The owner must call it before it goes.
    void Release();

private:
    void Play();
    void StopTimeLine(bool force);

    std::shared_ptr<ResourceUse> m_templateUse;
    /// Set from Start to Stop.
    engine::Handle<engine::SceneObject> m_walker;
    engine::Handle<engine::Component> m_timeLine;
};

}  // namespace rivod
