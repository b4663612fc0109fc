/*
 * Shows a route as a row of pooled arrows. SetTarget stores the target and the player's agent,
 * starts loading the pool if there is none, and marks the path as stale; Draw then replaces the
 * arrows once the pool exists. OnUpdate repeats this when the agent's transform has changed, and
 * otherwise retries a draw that is still due. Hiding disables the object, which drops the agent
 * and takes the arrows back.
 */
#include "battle/tutorial/tutorial_nav.h"

#include "engine/core/core.h"
#include "engine/navigation/nav_agent.h"
#include "resources/resource_manager.h"
#include "scenes/town/town_scene_control.h"

namespace rivod {
namespace {

using engine::Handle;
using engine::Vector3;

constexpr std::size_t kMaxCorners = 32;
constexpr int kMaxArrowsOfAStretch = 256;

struct TheNav {
    Handle<TutorialNav> instance;
};

Handle<engine::NavAgent> OwnPlayersAgent() {
    const auto town = GameTownSceneControl::GetInst();
    const auto doll = town && town->GetOwnPlayerObj() ? town->OwnPlayerDC() : nullptr;
    return doll ? doll->NavAgent() : nullptr;
}

}  // namespace

RIVOD_COMPONENT(TutorialNav, "TutorialNav");

Handle<TutorialNav> TutorialNav::Instance() {
    auto& instance = engine::Service<TheNav>().instance;
    if (!instance) instance = engine::SceneObject::Create("__TutorialNav")->AddComponent<TutorialNav>();
    return instance;
}

void TutorialNav::SetTarget(const std::string& arrowTemplate, const std::string& targetPath) {
    const auto target = engine::SceneObject::Find(targetPath);
    if (!target) return base::LogError("target is null.");
    SetTarget(arrowTemplate, target->GetTransform());
}

void TutorialNav::SetTarget(const std::string& arrowTemplate, Handle<engine::Transform> target) {
    if (!target) return;
    m_arrowTemplate = arrowTemplate;
    // Activated before the agent is stored, since OnDisable has cleared it and OnUpdate does
    // nothing without one.
    Object()->SetActive(true);
    const auto agent = OwnPlayersAgent();
    if (!agent) return;
    m_agent = agent;
    Target = target;
    m_stale = true;

    // The exchange is reached only without a pool and sets the flag in the same step, so a second
    // call during loading starts no second load. The callback merely stores the pool; the stale
    // mark makes a later OnUpdate draw. It holds a handle because this component may be gone by
    // then.
    if (m_pool.expired() && !std::exchange(m_loading, true)) {
        HostFramework::ResourceManager::LoadPrefabAsyncAndCreatePool(
            m_arrowTemplate, [self = Handle<TutorialNav>(this)](std::shared_ptr<GameBase::GameObjectPool> pool) {
                if (!self) return;
                self->m_loading = false;
                self->m_pool = pool;
            });
    }
    Draw();
}

void TutorialNav::Hide() {
    Object()->SetActive(false);
}

void TutorialNav::OnUpdate() {
    if (!m_agent || m_arrowTemplate.empty()) return;
    if (m_agent->GetTransform()->HasChanged()) {
        // Reset first, or the route would be laid again in every frame after a single move.
        m_agent->GetTransform()->SetHasChanged(false);
        SetTarget(m_arrowTemplate, Target);
    } else if (m_stale) {
        Draw();
    }
}

void TutorialNav::Draw() {
    const auto pool = m_pool.lock();
    // Returning here leaves the stale mark set, so the draw is tried again. Callers make sure that
    // there is an agent.
    if (!pool || !Target) return;
    m_stale = false;
    pool->UnSpawnAll();
    const engine::NavPath path = m_agent->CalculatePath(Target->Position());
    if (!path.IsValid()) base::LogWarning("找不到寻路路径。");
    LayArrows(*pool, path.corners);
}

void TutorialNav::LayArrows(GameBase::GameObjectPool& pool, std::span<const Vector3> corners) const {
    const auto lifted = [this](Vector3 corner) { return ArrowHeight >= 0 ? corner.WithY(ArrowHeight) : corner; };
    for (std::size_t i = 1; i < std::min(corners.size(), kMaxCorners); ++i) {
        const Vector3 start = lifted(corners[i - 1]);
        const Vector3 stretch = lifted(corners[i]) - start;
        // A stretch of 5 with a Distance of 1.5 gives 3 arrows, at 0, 1/3 and 2/3 of the way,
        // about 1.67 apart. A stretch of 1 gives 0 steps, which the clamp raises to one arrow. The
        // end is left to the next stretch, whose start it is.
        const int steps = Distance > 0 ? engine::FloorToInt(stretch.Length() / Distance) : 1;
        const int count = std::clamp(steps, 1, kMaxArrowsOfAStretch);
        for (int arrow = 0; arrow < count; ++arrow) {
            pool.Spawn(start + stretch * (static_cast<float>(arrow) / static_cast<float>(count)),
                       engine::Quaternion::LookRotation(stretch));
        }
    }
}

void TutorialNav::OnDisable() {
    m_agent = nullptr;
    const auto pool = m_pool.lock();
    // While the program quits the arrows are left alone.
    if (pool && !engine::Runtime::Current().IsQuitting()) pool->UnSpawnAll();
}

void TutorialNav::OnDestroy() {
    if (const auto pool = m_pool.lock()) pool->ClearAll(true);
}

}  // namespace rivod
