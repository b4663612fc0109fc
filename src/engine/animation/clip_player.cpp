/*
 * Gives players their turn in the animation phase and sends the events that their clips passed.
 * OnEnable lists a player with ClipPlayers, whose Run calls RunFrame; there the derived class
 * poses the tree in Advance, and the events noted meanwhile go out afterwards. m_listed keeps a
 * player from being listed twice.
 */
#include "engine/animation/clip_player.h"

#include "base/log.h"
#include "engine/animation/pose_blender.h"
#include "engine/core/core.h"

namespace rivod::engine {

/// Gives every enabled player its turn.
class ClipPlayers {
public:
    ClipPlayers() {
        Runtime::Current().AddSystem(Phase::Animation, [this] { Run(); });
    }

    void Add(ClipPlayer& player) {
        if (!std::exchange(player.m_listed, true)) m_players.emplace_back(&player);
    }

private:
    void Run() {
        // By index: events and activation may enable more players, which then still run in this frame.
        for (std::size_t i = 0; i < m_players.size(); ++i) {
            ClipPlayer* player = m_players[i].Get();
            if (player && player->IsActiveAndEnabled()) base::Guarded([player] { player->RunFrame(); });
        }
        // Removal waits until the loop is over, so no index shifts during it. A player dropped
        // here is listed again by its next OnEnable.
        std::erase_if(m_players, [](Handle<ClipPlayer> player) {
            if (player) player->m_listed = player->IsActiveAndEnabled();
            return !player || !player->m_listed;
        });
    }

    std::vector<Handle<ClipPlayer>> m_players;
};

ClipPlayer::ClipPlayer() = default;
ClipPlayer::~ClipPlayer() = default;

PoseBlender& ClipPlayer::Blender() {
    if (!m_blender) m_blender = std::make_unique<PoseBlender>(Object());
    return *m_blender;
}

void ClipPlayer::NoteEvents(const AnimationClip& clip, double from, double to, WrapMode wrap) {
    for (const AnimationEvent& event : clip.Events()) {
        // The pointer aims at the event but shares ownership of the clip, so the event outlives a
        // receiver that replaces the clip.
        if (clip.Passes(event, from, to, wrap)) m_dueEvents.emplace_back(clip.shared_from_this(), &event);
    }
}

void ClipPlayer::OnEnable() {
    Service<ClipPlayers>().Add(*this);
}

void ClipPlayer::RunFrame() {
    m_dueEvents.clear();
    Advance(Time::Delta());
    const Handle<SceneObject> object = Object();
    for (const auto& event : m_dueEvents) {
        // A receiver may destroy the object, so the handle is tested before each event is touched.
        if (!object) break;
        base::Guarded([&] {
            if (object->SendMessage(event->method, event->argument)) return;
            base::LogWarning("{0}: nothing receives the animation event \"{1}\"", object->Name(), event->method);
        });
    }
}

}  // namespace rivod::engine
