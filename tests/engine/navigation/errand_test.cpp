// Models, animation, rays, navigation, triggers, particles, a projector and fog, together in one packed scene.

#include "base/files.h"
#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/assets/scene_loading.h"
#include "engine/navigation/nav_agent.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/render/projector.h"
#include "engine/render/render_texture.h"
#include "support/content.h"
#include "support/figure_model.h"
#include "support/near.h"
#include "support/picture_test.h"

namespace rivod::engine {
namespace {

using test::Near;
using test::Shows;

// The wall covers z from -2 to 4 and x from -0.3 to 0.3, so it blocks the straight line between
// the hero at x = -4 and the shrine at x = 4. The way round its end at z = -2 is the shorter one.
// The ground's top face is at y = 0.
constexpr char kField[] = R"({"children": [
    {"name": "Ground", "position": [0, -0.5, 20], "scale": [70, 1, 70], "components": [{"type": "BoxCollider"},
        {"type": "MeshRenderer", "mesh": "Cube", "material": {"shader": "Unlit", "_Color": "#60c060"}}]},
    {"name": "Wall", "position": [0, 0.75, 1], "scale": [0.6, 1.5, 6], "components": [{"type": "BoxCollider"},
        {"type": "MeshRenderer", "mesh": "Cube", "material": {"shader": "Lit", "_Color": "#c0b090"}}]}]})";

// The picture checks depend on these numbers. The hero alone is on layer 8, which the shadow
// camera draws and the projector leaves out, so he casts a shadow without receiving it. Camera and
// projector share one transform and one size, which keeps silhouette and shadow aligned. Pitched
// by 120 degrees, they look down and towards negative z, so a point at height 1.2 throws its
// shadow about 0.7 in front of its foot. The trigger hangs from y = 1.4 to 2.6, where the hero's
// 1.8 high capsule reaches it.
constexpr char kScene[] = R"({"objects": [
    {"template": "field:Field", "components": [{"type": "NavSurface", "mesh": "field:Field"},
        {"type": "SceneEnvironment", "fogMode": "Linear", "fogColor": "#c0d0e0", "fogStart": 14, "fogEnd": 40}]},
    {"name": "Sun", "rotation": [50, -30, 0], "components": [{"type": "Light"}]},
    {"name": "Eye", "tag": "MainCamera", "position": [0, 4, -9], "rotation": [20, 0, 0],
     "components": [{"type": "Camera", "fieldOfView": 50, "backgroundColor": "#c0d0e0"}]},
    {"name": "Shadows", "position": [0, 8, 4], "rotation": [120, 0, 0], "components": [
        {"type": "Camera", "orthographic": true, "orthographicSize": 8, "cullingMask": [8], "backgroundColor": "#00000000"},
        {"type": "Projector", "orthographicSize": 8, "ignoreLayers": [8], "material": {"shader": "Projector/Shadow", "_Strength": 0.5}}]},
    {"name": "Shrine", "position": [4, 0, 0], "components": [{"type": "SphereCollider", "isTrigger": true, "center": [0, 2, 0], "radius": 0.6}],
     "children": [{"name": "Sparks", "position": [0, 3, 0], "components": [
        {"type": "ParticleSystem", "playOnEnable": false, "rate": 200, "shape": "Sphere", "speed": [0.1, 1], "size": 0.25, "color": "#ffff00"}]}]},
    {"name": "Hero", "template": "field:Figure", "layer": 8, "position": [-4, 0, 0], "components": [
        {"type": "Test.Errand"}, {"type": "NavAgent", "angularSpeed": 1000}, {"type": "RigidBody"},
        {"type": "CapsuleCollider", "center": [0, 0.9, 0], "height": 1.8}]}]})";

// Records in order what happens to the hero, so that a test can compare the whole list at the end,
// including anything that came twice.
class Errand : public Component, public TriggerListener {
public:
    // Registers Hit under its name. Nothing here calls it directly; "hit" is expected in the list
    // once the attack has played.
    static void Describe(Fields<Errand>& fields) { fields.Method("Hit", &Errand::Hit); }

    void Hit() { happenings.emplace_back("hit"); }
    void OnTriggerEnter(Handle<Collider> other) override {
        happenings.push_back(other->Name());
        // The sparks do not play on enable, so this call is what starts them. A trigger the hero
        // enters must have a particle system on or below it, since the result is used unchecked.
        other->GetComponentInChildren<ParticleSystem>()->Play();
    }

    std::vector<std::string> happenings;
};
RIVOD_COMPONENT(Errand, "Test.Errand");

class ErrandTest : public test::PictureTest {
protected:
    ErrandTest() : PictureTest(640, 360) {}

    /// Leaves the picture in the build folder, to be looked at.
    void Photograph(const std::string& name) {
        // At and ShowsHero read this stored picture, so a photograph has to come first, and again
        // after anything has moved.
        m_picture = Shoot();
        base::WriteFileAtomically(std::filesystem::path(PICTURE_FOLDER) / (name + ".png"), m_picture->EncodePng());
    }

    Color32 At(Vector3 point) const {
        // The point is projected through the main camera as it stands now, which must be where it
        // stood when the picture was taken. The pixel shows whatever is drawn in front there, or
        // behind if the point is in the air.
        const Vector3 pixel = Camera::Main()->WorldToScreenPoint(point);
        return m_picture->Pixel(FloorToInt(pixel.x), FloorToInt(pixel.y));
    }

    // Red must exceed three times green. The ground, #60c060, fails with 96 against 576, and so do
    // the wall and the fog.
    bool ShowsHero(Vector3 point) const { return At(point).r > 3 * At(point).g; }

    /// The projector throws what the camera beside it sees of the hero's layer.
    void LoadErrand() {
        // The content must be open by now, as the scene names its templates and mesh by bundle.
        LoadScene("Errand");
        const auto shadows = SceneObject::Find("Shadows");
        const auto silhouettes = std::make_shared<RenderTexture>(256, 256, 0, RenderTextureFormat::ARGB4444);
        // From here the camera draws into the texture and no longer into the picture. Its clear
        // background leaves everything but the silhouette without shadow.
        shadows->GetComponent<Camera>()->SetTargetTexture(silhouettes);
        shadows->GetComponent<Camera>()->SetReplacementShader(Shader::Find(standard_shader::kShadowCaster),
                                                              "RenderType");
        shadows->GetComponent<Projector>()->GetMaterial()->SetTexture("_ShadowTex", silhouettes);
        m_hero = SceneObject::Find("Hero")->GetTransform();
        m_agent = m_hero->GetComponent<NavAgent>();
    }

    /// Taps the ground beside the shrine, behind the wall, and lets the hero walk there.
    void WalkToTheShrine() {
        const Vector2 tap = Camera::Main()->WorldToScreenPoint({4, 0, 0}).XY();
        // The tap goes from world to screen and back through a ray, so the target is the point
        // really hit on the ground.
        const std::optional<RayHit> hit = Physics::Raycast(Camera::Main()->ScreenPointToRay(tap));
        // A failed ASSERT leaves just this helper, not the test, so callers check HasFatalFailure
        // afterwards.
        ASSERT_TRUE(hit && m_agent->SetDestination(hit->point));
        float nearest = 0;
        ASSERT_TRUE(RunUntil([&] {
            // The condition also keeps the lowest z seen so far, starting from the hero's own z of
            // 0.
            nearest = std::min(nearest, m_hero->Position().z);
            return !m_agent->HasPath();
        }));
        // The wall ends at z = -2, so -2.5 means passing it with half a unit to spare: neither
        // through it nor in a wide detour.
        EXPECT_THAT(nearest, testing::FloatNear(-2.5f, 0.3f)) << "close round the wall's end";
        EXPECT_THAT(m_hero->Position(), Near({4, 0, 0}, 0.01f));
    }

    std::shared_ptr<Texture2D> m_picture;
    Handle<Transform> m_hero;
    Handle<NavAgent> m_agent;
};

TEST_F(ErrandTest, AHeroWalksRoundAWallToATapAttacksAndSetsOffSparks) {
    const auto bundles = test::OpenContent({{"bundles/field/Figure.glb", test::FigureModel().Bytes()},
                                            {"bundles/field/Field.template", kField},
                                            {"bundles/field/Field.navmesh", R"({"geometry": "Field"})"},
                                            {"bundles/scene/Errand.scene", kScene}});
    LoadErrand();

    Photograph("errand_start");
    EXPECT_TRUE(ShowsHero({-4, 1.2f, 0}));
    // A strength of 0.5 halves the ground's #60c060 to #306030.
    EXPECT_THAT(At({-4, 0, -0.7f}), Shows("#306030")) << "the hero's shadow";
    // The same offset beside the empty shrine shows plain ground, so the darkening above does come
    // from the hero.
    EXPECT_THAT(At({4, 0, -0.7f}), Shows("#60c060"));
    // This ground lies 54 units in front of the camera in z, beyond the fog's end at 40, so
    // nothing but fog colour is left.
    EXPECT_THAT(At({-8, 0, 45}), Shows("#c0d0e0")) << "fog";

    WalkToTheShrine();
    ASSERT_FALSE(HasFatalFailure());

    m_hero->GetComponent<Animation>()->CrossFade("Attack", 0.2f);
    RunFor(0.5);
    Photograph("errand_attack");
    // Given in the hero's own space, the point lies ahead of his chest whichever way he came to
    // face.
    const Vector3 lunge = m_hero->TransformPoint({0, 0.9f, 0.75f});
    // The upper bone now points forward, so the body is bent over and the place at height 1.7 is
    // empty again.
    EXPECT_THAT(m_hero->Find("Bone0/Bone1")->Up(), Near(m_hero->Forward(), 0.1f));
    EXPECT_TRUE(ShowsHero(lunge));
    EXPECT_FALSE(ShowsHero({4, 1.7f, 0}));
    EXPECT_THAT(At({4, 0, -0.4f}), Shows("#306030"));
    EXPECT_THAT(At({4, 3, 0}), Shows("yellow", 20));
    // The trigger is entered once during the walk and the blow lands later, so both the order and
    // the count matter.
    EXPECT_THAT(m_hero->GetComponent<Errand>()->happenings, testing::ElementsAre("Shrine", "hit"));
    EXPECT_THAT(m_log.Errors(), testing::IsEmpty());
}

/// The same errand with the sample's own hero, grass and fences, as its generator made them.
constexpr char kMeadow[] = R"({"children": [
    {"name": "Ground", "position": [0, -0.5, 20], "scale": [70, 1, 70], "components": [{"type": "BoxCollider"}]},
    {"name": "Grass", "template": "field:Grass", "position": [0, 0, 20]},
    {"name": "Wall", "position": [0, 0.75, 1], "scale": [0.6, 1.5, 6], "components": [{"type": "BoxCollider"}]},
    {"template": "field:Crate", "position": [0, 0, -1.5], "scale": [0.6, 1.5, 1]},
    {"template": "field:Crate", "position": [0, 0, -0.5], "scale": [0.6, 1.5, 1]},
    {"template": "field:Crate", "position": [0, 0, 0.5], "scale": [0.6, 1.5, 1]},
    {"template": "field:Crate", "position": [0, 0, 1.5], "scale": [0.6, 1.5, 1]},
    {"template": "field:Crate", "position": [0, 0, 2.5], "scale": [0.6, 1.5, 1]},
    {"template": "field:Crate", "position": [0, 0, 3.5], "scale": [0.6, 1.5, 1]}]})";

// The margin of 40 rejects greyish colours: the fog #c0d0e0 has green only 16 above red.
bool IsGrass(Color32 color) {
    return color.g > color.r + 40 && color.g > color.b + 40;
}

// The sample's art must have been generated into the build folder before this test runs.
std::string SampleArt(std::string_view file) {
    return base::ReadFile(std::filesystem::path(BUILD_FOLDER) / "sample/generated/bundles" / file).value();
}

TEST_F(ErrandTest, TheSamplesHeroDoesTheSameInTheMeadow) {
    std::string scene = kScene;
    // The 12 is the length of "field:Figure". If the scene text no longer held it, replace would
    // throw instead of quietly testing the wrong hero.
    scene.replace(scene.find("field:Figure"), 12, "field:Hero");
    const std::string_view yellow = R"("color": "#ffff00")";
    scene.replace(scene.find(yellow), yellow.size(),
                  R"("color": "#ffff00", "material": {"shader": "Particles/Additive", "_MainTex": "field:spark"})");
    const auto bundles = test::OpenContent({{"bundles/field/Hero.glb", SampleArt("art_actors/Hero.glb")},
                                            {"bundles/field/Grass.glb", SampleArt("art_world/GroundGrass.glb")},
                                            {"bundles/field/Crate.glb", SampleArt("art_world/Crate.glb")},
                                            {"bundles/field/spark.png", SampleArt("art_fx/spark.png")},
                                            {"bundles/field/Field.template", kMeadow},
                                            {"bundles/field/Field.navmesh", R"({"geometry": "Field"})"},
                                            {"bundles/scene/Errand.scene", scene}});
    LoadErrand();
    const auto animation = m_hero->GetComponent<Animation>();
    const auto arm = m_hero->Find("Root/Bip01/Bip01 Spine1/Bip01 R Arm");
    ASSERT_TRUE(animation && arm);

    animation->CrossFade("Ani_Hero_Run_01", 0);
    Photograph("meadow_start");
    // Both points are a unit above the ground, so they show the hero if he stands there and the
    // grass behind if he does not. After the walk the two answers swap.
    EXPECT_FALSE(IsGrass(At({-4, 1, 0})));
    EXPECT_TRUE(IsGrass(At({4, 1, 0})));
    EXPECT_THAT(At({-8, 0, 45}), Shows("#c0d0e0")) << "fog";
    WalkToTheShrine();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_THAT(m_hero->GetComponent<Errand>()->happenings, testing::ElementsAre("Shrine"));

    // Taken before the attack starts, as the arm is compared with it afterwards.
    const Quaternion running = arm->LocalRotation();
    animation->CrossFade("Ani_Hero_Atk_01", 0.2f);
    // Half of the 0.2 second fade has passed, so the run still counts as playing; at 0.4 seconds
    // it must have ended.
    RunFor(0.1);
    EXPECT_TRUE(animation->IsPlaying("Ani_Hero_Run_01")) << "fading out";
    RunFor(0.3);
    EXPECT_FALSE(animation->IsPlaying("Ani_Hero_Run_01"));
    EXPECT_GT(Quaternion::Angle(running, arm->LocalRotation()), 20) << "the arm swings";
    Photograph("meadow_attack");
    EXPECT_FALSE(IsGrass(At({4, 1, 0})));
    EXPECT_TRUE(IsGrass(At({-4, 1, 0})));
    // Taking the brightest of the three points demands that all of them lie in shadow, each at
    // least 40 darker in green than open grass nearby.
    const int shaded = std::max({At({4.5f, 0, -0.25f}).g, At({4.75f, 0, -0.25f}).g, At({4.75f, 0, -0.5f}).g});
    EXPECT_LT(shaded + 40, At({6, 0, -1}).g) << "the projector's shadow of the hero";
    const Color32 spark = At({4, 3, 0});
    // Grass alone has little red, so asking for both red and green above blue tells yellow sparks
    // from the meadow behind them.
    EXPECT_GT(std::min(spark.r, spark.g), spark.b + 20) << "sparks";
    EXPECT_THAT(m_log.Errors(), testing::IsEmpty());
}

}  // namespace
}  // namespace rivod::engine
