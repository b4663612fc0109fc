/*
 * Assembles an actor from the limbs of an Anatomy. BuildActor hangs the meshes on a fixed tree of
 * bones, parents before children, mirrors the right limbs to get the left ones, then adds the
 * sockets and the clips for the gait. The bone names it uses are the ones the clips move, so the
 * two must stay in step.
 */
#include "models/actor.h"

#include "shape/solids.h"

namespace rivod::art {

namespace {

/// A disc that fades out to its rim, clear of paving that is laid on the ground.
Mesh BlobShadow(float radius) {
    constexpr float kLift = 0.06f;
    Mesh disc = Lathe({{radius, kLift}, {0.6f * radius, kLift}, {0, kLift}}, kNight.Alpha(0.35f), 14);
    // The rings lie at the full radius, at 0.6 of it and at the centre, so only the rim's corners
    // pass 0.9 and turn clear. The alpha then fades from 0.35 to 0 across the outer ring.
    for (Triangle& triangle : disc.triangles) {
        for (Corner& corner : triangle.corners) {
            if (std::hypot(corner.position.x, corner.position.z) > 0.9f * radius) corner.color.a = 0;
        }
    }
    return disc;
}

Vec3 OnTheLeft(Vec3 right) {
    return {-right.x, right.y, right.z};
}

}  // namespace

Model BuildActor(const std::string& name, const Anatomy& anatomy) {
    using namespace bone;
    const bool person = anatomy.gait == Anatomy::Gait::TwoLegs;
    const float height = anatomy.height;

    Model model(name);
    model.nodes.push_back({.name = "Shadow", .mesh = BlobShadow(anatomy.shadowRadius), .shader = "Unlit/Transparent"});
    model.AddBone("Root", "", {});
    model.AddBone(kWhole, "Root", {});
    model.AddBone(kSpine, kWhole, anatomy.torso.pivot, anatomy.torso.mesh);
    model.AddBone(kHead, kSpine, anatomy.head.pivot, anatomy.head.mesh);
    // Actors without hair get no node. Otherwise the hair is a child of the head and turns with
    // it.
    if (!anatomy.hair.triangles.empty()) {
        model.nodes.push_back({.name = "Hair", .parent = kHead, .position = anatomy.head.pivot, .mesh = anatomy.hair});
    }
    model.AddBone(kTail, kSpine, anatomy.tail.pivot, anatomy.tail.mesh);
    model.AddBone(kRightArm, kSpine, anatomy.arm.pivot, anatomy.arm.mesh + anatomy.inRightHand);
    // Only the arm is mirrored. What the left hand holds is added afterwards, so its mesh must
    // already be modelled for the left side.
    model.AddBone(kLeftArm, kSpine, OnTheLeft(anatomy.arm.pivot), anatomy.arm.mesh.Mirrored() + anatomy.inLeftHand);
    model.AddBone(kRightLeg, kWhole, anatomy.leg.pivot, anatomy.leg.mesh);
    model.AddBone(kLeftLeg, kWhole, OnTheLeft(anatomy.leg.pivot), anatomy.leg.mesh.Mirrored());

    // At the default height of 1.7, Socket_001 and Collider sit at 0.85, Name_01 at 2.0 and SAlarm
    // at 2.3.
    model.nodes.insert(model.nodes.end(), {{"Socket_Head", kHead, {0, height, anatomy.head.pivot.z}},
                                           {"Socket_Cast", person ? kRightArm : kHead, anatomy.castPoint},
                                           {"Socket_001", kSpine, {0, height / 2, 0}},
                                           {"RootBuff", "", {}},
                                           {"Name_01", "", {0, height + 0.3f, 0}},
                                           {"SAlarm", "", {0, height + 0.6f, 0}},
                                           {"Collider", "", {0, height / 2, 0}}});
    model.clips = ActorClips(name, anatomy.gait);
    return model;
}

Mesh Eyes(Vec3 right, float size) {
    // The highlight is offset before the eye is placed, and only the place is mirrored, so both
    // eyes shine on the same side, as under one light.
    const Mesh eye = Ball(size * Vec3(0.7f, 1, 0.35f), kInk.Darker(0.5f)) +
                     Ball(size * Vec3(0.26f, 0.3f, 0.15f), kWhite, 6).At(size * Vec3(0.15f, 0.4f, 0.28f));
    return eye.At(right) + eye.At(OnTheLeft(right));
}

std::vector<Model> AllActors() {
    return {Hero(), Elder(), Merchant(), Guard(), Emberfox(), Sproutle(), Puddlet()};
}

}  // namespace rivod::art
