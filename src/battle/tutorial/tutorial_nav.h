#pragma once

#include <memory>
#include <span>
#include <string>

#include "framework/pool/game_object_pool.h"

namespace rivod {
namespace engine {
class NavAgent;
}

/// Lays arrows on the town's ground along the player's way to a target, and again whenever the player moves.
class TutorialNav : public engine::Component {
public:
    /// On an object of the active scene, made on first use.
    static engine::Handle<TutorialNav> Instance();

    /// Draws nothing outside the town. The first template that it loads serves for as long as this lives.
    void SetTarget(const std::string& arrowTemplate, engine::Handle<engine::Transform> target);
    void SetTarget(const std::string& arrowTemplate, const std::string& targetPath);
    void Hide();

    /// Spawns arrows along each stretch between two corners: evenly, at least one, and none at its end.
    void LayArrows(GameBase::GameObjectPool& pool, std::span<const engine::Vector3> corners) const;

    engine::Handle<engine::Transform> Target;
    /// The least gap between the arrows of a stretch.
    float Distance = 1.5f;
    /// In the world; a negative one leaves them on the ground.
    float ArrowHeight = -1;

private:
    void OnUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

    void Draw();

    std::string m_arrowTemplate;
    std::weak_ptr<GameBase::GameObjectPool> m_pool;
    /// Empty while hidden.
    engine::Handle<engine::NavAgent> m_agent;
    bool m_loading = false;
    /// The path is due as soon as there is a pool.
    bool m_stale = false;
};

}  // namespace rivod
