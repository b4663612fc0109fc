// Models, animation, rays, navigation, triggers, particles, a projector and fog, together in one packed scene.

#include "base/files.h"
#include "engine/animation/animation.h"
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

constexpr char kField[] = R"({"children": [
    {"name": "Ground", "position": [0, -0.5, 20], "scale": [70, 1, 70], "components": [{"type": "BoxCollider"},
        {"type": "MeshRenderer", "mesh": "Cube", "material": {"shader": "Unlit", "_Color": "#60c060"}}]},
    {"name": "Wall", "position": [0, 0.75, 1], "scale": [0.6, 1.5, 6], "components": [{"type": "BoxCollider"},
        {"type": "MeshRenderer", "mesh": "Cube", "material": {"shader": "Lit", "_Color": "#c0b090"}}]}]})";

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

class Errand : public Component, public TriggerListener {
public:
    static void Describe(Fields<Errand>& fields) { fields.Method("Hit", &Errand::Hit); }

    void Hit() { happenings.emplace_back("hit"); }
    void OnTriggerEnter(Handle<Collider> other) override {
        happenings.push_back(other->Name());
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
        m_picture = Shoot();
        base::WriteFileAtomically(std::filesystem::path(PICTURE_FOLDER) / (name + ".png"), m_picture->EncodePng());
    }

    Color32 At(Vector3 point) const {
        const Vector3 pixel = Camera::Main()->WorldToScreenPoint(point);
        return m_picture->Pixel(FloorToInt(pixel.x), FloorToInt(pixel.y));
    }

    bool ShowsHero(Vector3 point) const { return At(point).r > 3 * At(point).g; }

    std::shared_ptr<Texture2D> m_picture;
};

TEST_F(ErrandTest, AHeroWalksRoundAWallToATapAttacksAndSetsOffSparks) {
    const auto bundles = test::OpenContent({{"bundles/field/Figure.glb", test::FigureModel().Bytes()},
                                            {"bundles/field/Field.template", kField},
                                            {"bundles/field/Field.navmesh", R"({"geometry": "Field"})"},
                                            {"bundles/scene/Errand.scene", kScene}});
    LoadScene("Errand");
    const auto shadows = SceneObject::Find("Shadows");
    const auto silhouettes = std::make_shared<RenderTexture>(256, 256, 0, RenderTextureFormat::ARGB4444);
    shadows->GetComponent<Camera>()->SetTargetTexture(silhouettes);
    shadows->GetComponent<Camera>()->SetReplacementShader(Shader::Find(standard_shader::kShadowCaster), "RenderType");
    shadows->GetComponent<Projector>()->GetMaterial()->SetTexture("_ShadowTex", silhouettes);
    const auto hero = SceneObject::Find("Hero")->GetTransform();
    const auto agent = hero->GetComponent<NavAgent>();

    Photograph("errand_start");
    EXPECT_TRUE(ShowsHero({-4, 1.2f, 0}));
    EXPECT_THAT(At({-4, 0, -0.7f}), Shows("#306030")) << "the hero's shadow";
    EXPECT_THAT(At({4, 0, -0.7f}), Shows("#60c060"));
    EXPECT_THAT(At({-8, 0, 45}), Shows("#c0d0e0")) << "fog";

    const Vector2 tap = Camera::Main()->WorldToScreenPoint({4, 0, 0}).XY();
    const std::optional<RayHit> hit = Physics::Raycast(Camera::Main()->ScreenPointToRay(tap));
    ASSERT_TRUE(hit && agent->SetDestination(hit->point));
    float nearest = 0;
    ASSERT_TRUE(RunUntil([&] {
        nearest = std::min(nearest, hero->Position().z);
        return !agent->HasPath();
    }));
    EXPECT_THAT(nearest, testing::FloatNear(-2.5f, 0.3f)) << "close round the wall's end";
    EXPECT_THAT(hero->Position(), Near({4, 0, 0}, 0.01f));

    hero->GetComponent<Animation>()->CrossFade("Attack", 0.2f);
    RunFor(0.5);
    Photograph("errand_attack");
    const Vector3 lunge = hero->TransformPoint({0, 0.9f, 0.75f});
    EXPECT_THAT(hero->Find("Bone0/Bone1")->Up(), Near(hero->Forward(), 0.1f));
    EXPECT_TRUE(ShowsHero(lunge));
    EXPECT_FALSE(ShowsHero({4, 1.7f, 0}));
    EXPECT_THAT(At({4, 0, -0.4f}), Shows("#306030"));
    EXPECT_THAT(At({4, 3, 0}), Shows("yellow", 20));
    EXPECT_THAT(hero->GetComponent<Errand>()->happenings, testing::ElementsAre("Shrine", "hit"));
    EXPECT_THAT(m_log.Errors(), testing::IsEmpty());
}

}  // namespace
}  // namespace rivod::engine
