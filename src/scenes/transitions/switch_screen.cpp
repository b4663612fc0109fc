/*
 * Plays a screen transition: a picture of what some cameras see is laid on a skinned mesh, which
 * an animation clip then moves. Instance finds or builds the player, whose OnStart asks for the
 * two templates. DoCaptureAndPlay captures, shows the first pose and sets two waits, one to start
 * the clip and one to Finish. Templates and waits sit in a shared service, so they outlast a
 * player, but the waits advance only while a player is updated. ReleaseAll clears the waits and
 * lets the templates go.
 */
#include "scenes/transitions/switch_screen.h"

#include <limits>

#include "base/numbers.h"
#include "engine/animation/animation.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/rect_transform.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_texture.h"
#include "engine/render/sprite_renderer.h"
#include "framework/timer/timer_mgr.h"
#include "resources/resource_manager.h"
#include "scenes/common/live_instance.h"
#include "scenes/transitions/camera_capture.h"
#include "ui/root/ui_manager.h"

namespace rivod {
namespace {

using namespace engine;
using HostFramework::ResourceManager;
using Player = UI_SwitchScreen_Update;

constexpr const char* kObjectName = "UI_SwitchScreen_Update";
constexpr const char* kClipName = "Cut_Screen";
constexpr float kShortestStartDelay = 0.01f;
/// The side of the cut screen's template, and by how much the instance overlaps the canvas, in canvas units.
constexpr float kCutScreenSide = 100;
constexpr float kOverlap = 1;

/// A template of the transition, which is held from its arrival until ReleaseAll.
struct HeldTemplate {
    /// Calls back with the template, unless there is none of that name.
    void Get(ResourceManager::PrefabCallback use) {
        // A template already held is passed on at once, whatever name says by now. A new name
        // counts only after Release.
        if (prefab) return use(prefab);
        // The name is copied, because SetPrefabName may change it while the load is under way, and
        // the release needs the one that was asked for.
        ResourceManager::LoadPrefabAsync(name, [this, asked = name, use](Handle<SceneObject> loaded) {
            if (!loaded) return ResourceManager::ReleaseResource(asked);
            // Two loads can overlap, as prefab stays empty until the first arrives. The later
            // arrival gives up the earlier hold, so one hold remains.
            if (!heldName.empty()) Release();
            heldName = asked;
            prefab = loaded;
            use(loaded);
        });
    }

    bool IsHeld() const { return !heldName.empty(); }

    void Release() {
        prefab = nullptr;
        ResourceManager::ReleaseResource(std::exchange(heldName, {}));
    }

    /// For the next load.
    std::string name;
    std::string heldName;
    Handle<SceneObject> prefab;
};

/// What outlives a player.
struct Shared {
    HeldTemplate cutScreen{"Cut_Screen"};
    HeldTemplate door{"Door_201"};
    GameBase::TimerMgr timers;
};

void Show(Handle<SceneObject> object, bool show) {
    if (object) object->SetActive(show);
}

}  // namespace

RIVOD_COMPONENT(UI_SwitchScreen_Update, "UI_SwitchScreen_Update");

Handle<Player> Player::Instance() {
    Handle<Player>& instance = LiveInstance<Player>();
    if (instance) return instance;
    const Handle<SceneObject> found = SceneObject::Find(kObjectName);
    // An object of that name without the component is kept and gets one below.
    if (found && (instance = found->GetComponent<Player>())) return instance;

    const Handle<Transform> parent = UIManager::UICamera()->GetTransform()->Parent();
    const Handle<SceneObject> object = found ? found : SceneObject::Create(kObjectName);
    object->SetLayer(Layers::kUI);
    object->GetTransform()->SetParent(parent, false);
    object->GetTransform()->SetLocalPosition({0, 0, 60});
    return instance = object->AddComponent<Player>();
}

void Player::SetPrefabName(const std::string& name, const std::string& doorName) {
    Service<Shared>().cutScreen.name = name;
    Service<Shared>().door.name = doorName;
}

void Player::ReleaseAll() {
    Shared& shared = Service<Shared>();
    // The waits go first, since their actions work on the objects destroyed below.
    shared.timers.Clear();
    const Handle<Player> player = LiveInstance<Player>();
    if (player) {
        Destroy(std::exchange(player->m_ObjSS, nullptr));
        Destroy(std::exchange(player->m_BlackBG, nullptr));
        player->DropCapture();
    }
    if (shared.door.IsHeld()) shared.door.Release();
    if (shared.cutScreen.IsHeld()) {
        // The player's object, with the cut screen below it, goes before the template is released.
        if (player) DestroyImmediate(player->Object());
        shared.cutScreen.Release();
    }
}

void Player::OnStart() {
    CreateShowCamera();
    GetTransform()->SetLocalScale(Vector3::One());
    Service<Shared>().door.Get(Bind(this, &Player::PrepareDoor));
    Service<Shared>().cutScreen.Get(Bind(this, &Player::PrepareCutScreen));
}

void Player::OnUpdate() {
    Service<Shared>().timers.OnUpdate(Time::Delta());
}

void Player::CreateShowCamera() {
    m_ShowCamera = Object()->GetOrAddComponent<Camera>();
    m_ShowCamera->SetEnabled(false);
    m_ShowCamera->SetOrthographic(true);
    m_ShowCamera->SetOrthographicSize(UIManager::UICamera()->OrthographicSize());
    m_ShowCamera->SetNearClipPlane(-1);
    m_ShowCamera->SetFarClipPlane(50);
    // The greatest depth draws this camera after the others, and clearing depth alone leaves their
    // picture wherever it draws nothing.
    m_ShowCamera->SetDepth(std::numeric_limits<float>::max());
    m_ShowCamera->SetCullingMask(LayerMask::Of(Layers::kUI));
    m_ShowCamera->SetClearFlags(CameraClearFlags::Depth);
}

Handle<SceneObject> Player::AddHiddenInstance(Handle<SceneObject> prefab) {
    const Handle<SceneObject> instance = Instantiate(prefab, GetTransform());
    instance->SetActive(false);
    instance->SetLayerRecursively(Layers::kUI);
    return instance;
}

void Player::PrepareDoor(Handle<SceneObject> prefab) {
    if (m_ObjDoor) return;
    m_ObjDoor = AddHiddenInstance(prefab);
    m_ObjDoor->GetTransform()->SetLocalScale(Vector3::One() * 1.1f);
    m_ObjDoor->GetTransform()->SetLocalPosition({1, 0, 0});
}

void Player::PrepareCutScreen(Handle<SceneObject> prefab) {
    Destroy(m_ObjSS);
    m_ObjSS = AddHiddenInstance(prefab);
    m_ObjSS->GetTransform()->SetLocalPosition({});
    // AddHiddenInstance has just deactivated the object, so the search has to include inactive
    // ones.
    m_SRender = m_ObjSS->GetComponentInChildren<SkinnedMeshRenderer>(true);
    m_ani = m_ObjSS->GetComponentInChildren<Animation>(true);
    const auto state = m_ani ? m_ani->State(kClipName) : nullptr;
    // Without the clip the movie counts as 0 long, and a transition lasts only its two delays.
    m_movieTimeLength = state ? state->Length() : 0;
    FitCutScreen();
}

void Player::FitCutScreen() {
    const Handle<SceneObject> root = UIManager::UICanvasObj();
    // A camera that has just drawn into a capture leaves the canvas with the capture's shape until the next frame.
    if (const Handle<Canvas> canvas = root->GetComponent<Canvas>()) canvas->Fit();
    const Vector2 canvas = root->GetComponent<RectTransform>()->Size();
    // A canvas of 1280 by 720 gives a scale of 12.81 by 7.21.
    m_ObjSS->GetTransform()->SetLocalScale(
        {(canvas.x + kOverlap) / kCutScreenSide, (canvas.y + kOverlap) / kCutScreenSide, 1});
}

void Player::AddCamera(Handle<Camera> camera) {
    if (std::ranges::find(m_CamToRenderList, camera) == m_CamToRenderList.end()) m_CamToRenderList.push_back(camera);
}

void Player::SetSwitchScreenParam(int depth, int height) {
    m_Depth = depth;
    m_Height = height;
}

/// There is no black background until it is first asked for.
void Player::SetBlackBGShow(bool show) {
    if (show && !m_BlackBG) CreateBlackBG();
    Show(m_BlackBG, show);
}

void Player::CreateBlackBG() {
    constexpr float kSideBeforeScaling = 400;
    m_BlackBG = SceneObject::Create("BlackBG", GetTransform());
    m_BlackBG->SetLayer(Layers::kUI);
    m_BlackBG->GetTransform()->SetLocalPose({0, 0, 100}, {}, {10, 10, 1});
    const auto renderer = m_BlackBG->AddComponent<SpriteRenderer>();
    // One white pixel at 1/400 pixels per unit is 400 units wide, and the scale of 10 makes it
    // 4000.
    renderer->SetSprite(
        std::make_shared<Sprite>(Texture2D::White(), Rect(0, 0, 1, 1), Vector2(0.5f, 0.5f), 1 / kSideBeforeScaling));
    renderer->SetColor(Color::Black());
    renderer->SetSortingOrder(90);
}

void Player::DropCapture() {
    // The mesh's material may still share the texture, so letting go of the pointer alone might
    // not free it.
    if (const auto texture = std::exchange(m_rt, nullptr)) texture->Destroy();
}

void Player::Capture() {
    const Vector2 screen = Screen::Size();
    // On a screen of 2000 by 1000, a height of 300 gives a width of 600.
    const int width = base::Saturate<int>(static_cast<float>(m_Height) * (screen.x / screen.y));
    m_rt = std::make_shared<RenderTexture>(width, m_Height, m_Depth, RenderTextureFormat::ARGB1555);
    // The list is drawn backwards, so the camera added first ends up on top.
    RenderCameras(std::vector(m_CamToRenderList.rbegin(), m_CamToRenderList.rend()), m_rt);
    m_SRender->OwnMaterial()->SetMainTexture(m_rt);
}

void Player::DoCaptureAndPlay(float startDelay, float endDelay, bool autoCloseBlackBG, base::Action<> onEnd) {
    if (startDelay == 0) startDelay = kShortestStartDelay;
    // Before the cut screen has arrived there is nothing to play, but the action still runs after
    // both delays.
    if (!m_ShowCamera || !m_ObjSS || !m_ani) return DelayCallLuaFunction(startDelay + endDelay, std::move(onEnd));

    m_ShowCamera->SetOrthographicSize(UIManager::UICamera()->OrthographicSize());
    // The cut screen is hidden before the capture, so that the last transition doesn't appear in
    // the picture of this one.
    m_ObjSS->SetActive(false);
    DropCapture();
    if (m_SRender) Capture();

    m_ShowCamera->SetEnabled(true);
    Show(m_BlackBG, true);
    Show(m_ObjDoor, true);
    FitCutScreen();
    m_ObjSS->SetActive(true);
    // Stopping keeps the pose, which is that of the last play's end.
    m_ani->StopAll();
    // Playing, sampling and stopping sets the clip's first pose, which then stays until the start
    // delay has passed.
    m_ani->PlayDefault();
    m_ani->Sample();
    m_ani->StopAll();

    // With 0.5 before, a clip of 1.5 and 1 after, this wait is 3. If the player is gone by then,
    // the action is still called.
    DelayCallLuaFunction(startDelay + m_movieTimeLength + endDelay, [self = Handle(this), autoCloseBlackBG, onEnd] {
        self ? self->Finish(autoCloseBlackBG, onEnd) : onEnd();
    });
    DelayCallLuaFunction(startDelay, [animation = m_ani] {
        if (animation) animation->PlayDefault();
    });
}

void Player::Finish(bool closeBlackBG, const base::Action<>& onEnd) {
    Show(m_ObjSS, false);
    // Otherwise the background stays up after the transition, for the caller to hide with
    // SetBlackBGShow.
    if (closeBlackBG) Show(m_BlackBG, false);
    Show(m_ObjDoor, false);
    // Before the action, which may start the next transition.
    m_ShowCamera->SetEnabled(false);
    onEnd();
}

void Player::DelayCallLuaFunction(float triggerTime, base::Action<> action) {
    if (action) Service<Shared>().timers.Wait(triggerTime, std::move(action));
}

}  // namespace rivod
