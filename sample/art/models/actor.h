#pragma once

#include "shape/model.h"

namespace rivod::art {

/// A piece of an actor, in the model's space, and the point about which it turns.
struct Limb {
    Vec3 pivot{};
    Mesh mesh;
};

/// People and creatures share one skeleton and one set of clips. A beast's arms are its front legs.
struct Anatomy {
    enum class Gait { TwoLegs, FourLegs, Bouncing };

    Gait gait = Gait::TwoLegs;
    float height = 1.7f;
    float shadowRadius = 0.5f;
    /// Where spells leave the head or, for people, the right hand.
    Vec3 castPoint{};

    Limb torso;
    Limb head;
    Limb tail;
    /// The right ones; the left are their mirror images.
    Limb arm;
    Limb leg;
    /// A part of the head with a material of its own.
    Mesh hair;
    Mesh inRightHand;
    Mesh inLeftHand;
};

Model BuildActor(const std::string& name, const Anatomy& anatomy);
std::vector<Clip> ActorClips(const std::string& name, Anatomy::Gait gait);

/// A pair of glossy eyes that look along +z, the right one at `right`.
Mesh Eyes(Vec3 right, float size);

/// The bones that clips move.
namespace bone {
inline const std::string kWhole = "Bip01";
inline const std::string kSpine = "Bip01 Spine1";
inline const std::string kHead = "Bip01 Head";
inline const std::string kTail = "Bip01 Tail";
inline const std::string kRightArm = "Bip01 R Arm";
inline const std::string kLeftArm = "Bip01 L Arm";
inline const std::string kRightLeg = "Bip01 R Leg";
inline const std::string kLeftLeg = "Bip01 L Leg";
}  // namespace bone

Model Hero();
Model Elder();
Model Merchant();
Model Guard();
Model Emberfox();
Model Sproutle();
Model Puddlet();

std::vector<Model> AllActors();

}  // namespace rivod::art
