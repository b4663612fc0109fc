/*
 * Plays one timeline on a walking model and loads its template only when first needed. Start notes
 * the walker and either plays or leaves that to the load's callback; Stop forgets the walker, so a
 * template that arrives later stays silent.
 */
#include "characters/doll/walk_sound.h"

#include "characters/ports.h"
#include "characters/resource_use.h"
#include "resources/resource_manager.h"

namespace rivod {

void WalkSound::Start(engine::Handle<engine::SceneObject> model) {
    if (!engine::Port<WalkTimeLines>::Find()) return;
    m_walker = model;
    if (m_templateUse) {
        if (m_templateUse->HasArrived()) Play();
        return;
    }
    const auto use = m_templateUse = std::make_shared<ResourceUse>(kTimeLineName);
    // The callback holds its own share of the use, so it can call Arrive even after Release has
    // emptied m_templateUse. Only a true result lets it go on to Play.
    HostFramework::ResourceManager::LoadPrefabAsyncAndCreatePool(kTimeLineName, [this, use](const auto&) {
        if (use->Arrive()) Play();
    });
}

void WalkSound::Play() {
    if (m_walker && !m_timeLine) m_timeLine = engine::Port<WalkTimeLines>::Find()->Play(kTimeLineName, m_walker);
}

void WalkSound::Stop() {
    StopTimeLine(true);
}

void WalkSound::Release() {
    StopTimeLine(false);
    if (const auto use = std::exchange(m_templateUse, nullptr)) use->Release();
}

void WalkSound::StopTimeLine(bool force) {
    m_walker = {};
    if (const auto timeLine = std::exchange(m_timeLine, {})) engine::Port<WalkTimeLines>::Find()->Stop(timeLine, force);
}

}  // namespace rivod
