#pragma once

#include "characters/doll/player_move_controller.h"

// A walker is a doll with a movement controller on its node.

namespace rivod {

using Walker = engine::Handle<PlayerMoveController>;

inline constexpr const char* kOwnPlayerNode = "OwnPlayer";
inline constexpr const char* kOtherPlayerNode = "OtherPlayer";
inline constexpr const char* kPetNode = "Pet";

/// "Pet_7".
std::string NodeName(std::string_view kind, int userId);

enum class WalkerRole { OwnPlayer, OtherPlayer, Pet, Npc };

/// The initialised controller of the doll's node, added when there is none. `userId` serves the error that is logged
/// when the controller of another player or a pet finds no doll; setting PlayerID is left to the caller.
Walker TakeWalker(engine::Handle<DollControl> doll, WalkerRole role, int userId);

/// Scales the node by `modelScale` percent, and puts it and its agent at `position`.
void PlaceDoll(engine::Handle<DollControl> doll, int modelScale, engine::Vector3 position, float yaw);

// These are empty when the walker, or anything on the way, is absent.
engine::Handle<DollControl> DollOf(Walker walker);
engine::Handle<engine::SceneObject> ModelOf(Walker walker);
engine::Handle<HostActorCtrl> ActorOf(Walker walker);
engine::Handle<engine::NavAgent> AgentOf(Walker walker);

/// Does nothing for a doll without a model.
void SetWalkAnimationSpeed(engine::Handle<DollControl> doll, float speed);

/// Sets off for the point of the mesh nearest to `target`. False for no walker, and as GotoTarget says.
bool WalkTo(Walker walker, engine::Vector3 target);

}  // namespace rivod
