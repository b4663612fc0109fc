/*
 * Drives a guided step from calls made by scripts. SetTarget picks an element and fits the proxy
 * rectangle to it; the mask takes its hole from that proxy and the arrow is placed around it, so
 * neither deals with the element itself. A repeating call refits position and size, while OnUpdate
 * refits the position alone once ArrowFollow has been called. Searches and delays run as routines
 * beside this and report through the script callbacks, which have to be set before they are
 * needed.
 */
#include "battle/tutorial/tutorial_helper.h"

#include "engine/canvas/rect_geometry.h"
#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "framework/panel/event_forward.h"
#include "scenes/scheduler/scene_scheduler_native.h"
#include "ui/controls/hollow_out_mask.h"
#include "ui/root/ui_manager.h"

namespace rivod {
namespace {

using engine::Handle;
using engine::RectTransform;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;

constexpr float kPollInterval = 0.025f;
constexpr float kRefitInterval = 1;

/// By ElementSide.
constexpr Vector2 kSideDirections[] = {{0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}};

// Matches `name` against this object first and then resolves `rest` below it. A match whose `rest`
// is missing does not end the search: with `anyDepth` it goes on through the children, depth
// first, so a later object of the same name can still succeed.
Handle<SceneObject> FindBelow(SceneObject& object, std::string_view name, std::string_view rest, bool anyDepth) {
    if (object.Name() == name) {
        if (rest.empty()) return &object;
        if (const auto found = object.GetTransform()->Find(rest)) return found->Object();
    }
    if (!anyDepth) return {};
    for (SceneObject* child : object.ChildView()) {
        if (const auto found = FindBelow(*child, name, rest, true)) return found;
    }
    return {};
}

/// As SceneObject::Find, but gives an inactive object when no active one lies at the path.
Handle<SceneObject> FindEvenInactive(std::string_view path) {
    if (const auto active = SceneObject::Find(path)) return active;
    const bool fromRoot = path.starts_with('/');
    if (fromRoot) path.remove_prefix(1);
    const std::size_t slash = path.find('/');
    // For "/UI/Panel/Button" the name is "UI" and the rest "Panel/Button", tried on the roots
    // only. Without the leading slash "UI" may lie at any depth. A path with no further slash has
    // an empty rest, so the named object itself is the result.
    const std::string_view rest = slash == path.npos ? "" : path.substr(slash + 1);
    for (const auto root : SceneObject::AllRoots()) {
        if (const auto found = FindBelow(*root, path.substr(0, slash), rest, !fromRoot)) return found;
    }
    return {};
}

void Cover(RectTransform& rect, const engine::Bounds& box, bool withSize) {
    if (withSize) {
        rect.SetSizeKeepingAnchors(engine::Axis::Horizontal, box.Size().x);
        rect.SetSizeKeepingAnchors(engine::Axis::Vertical, box.Size().y);
    }
    rect.SetLocalPosition(box.center);
}

// Takes the function by value, since the routine's frame must own it: a reference could dangle by
// the time the delay is over.
engine::Routine CallAfter(float seconds, ScriptFunctionRef function) {
    co_await engine::Seconds{seconds};
    function.CallIfSet();
}

}  // namespace

RIVOD_COMPONENT(TutorialHelper, "TutorialHelper");

// The names listed here are independent of the C++ ones, as "m_transProxy" for m_proxy shows, so
// renaming a member does not call for a change to its string.
void TutorialHelper::Describe(engine::Fields<TutorialHelper>& fields) {
    fields.Add("m_transProxy", &TutorialHelper::m_proxy)
        .Add("m_transBlock", &TutorialHelper::m_block)
        .Add("m_hollowMask", &TutorialHelper::m_mask)
        .Add("m_forward", &TutorialHelper::m_forward)
        .Add("m_arrowParent", &TutorialHelper::m_arrow)
        .Add("m_arrowOffset", &TutorialHelper::m_arrowOffset);
}

void TutorialHelper::SetTarget(Handle<RectTransform> element, bool hollowEvent) {
    if (!element) return;
    m_element = element;
    // Elements under the same root can be measured directly in this transform's space; others have
    // to be projected through the camera. The choice is made once per target, so it does not
    // notice a later change of parent.
    m_is2D = element->Root() == GetTransform()->Root();
    Fit(true);
    m_mask->IsHollowEvent = hollowEvent;

    // The previous repeating call goes first, or each new target would add another timer.
    CancelCall(m_refit);
    m_refit = CallLater(
        kRefitInterval, [this] { Fit(true); }, kRefitInterval);
}

// Leaves everything where it was when there is no element or no box, so the hole stays at its last
// place. The block follows only elements of the same hierarchy.
void TutorialHelper::Fit(bool withSize) {
    if (!m_element) return;
    const auto box = m_is2D ? engine::RelativeRectBounds(*GetTransform(), *m_element) : ProjectedBounds();
    if (!box) return;
    Cover(*m_proxy, *box, withSize);
    if (m_is2D) Cover(*m_block, *box, withSize);
    if (withSize) m_mask->SetTarget(m_proxy);
}

std::optional<engine::Bounds> TutorialHelper::ProjectedBounds() const {
    const auto camera = engine::Camera::Main();
    if (!camera) return std::nullopt;
    const engine::Bounds own = engine::RelativeRectBounds(*m_element, *m_element);
    // Projects two opposite corners and sorts them per axis afterwards, because the one that is
    // smaller in the element's space can land further right or higher on the screen, depending on
    // how the element is turned to the camera.
    const Vector2 first = camera->WorldToScreenPoint(m_element->TransformPoint(own.Min())).XY();
    const Vector2 second = camera->WorldToScreenPoint(m_element->TransformPoint(own.Max())).XY();

    const RectTransform& overlay = *GetComponent<RectTransform>();
    const auto min = engine::ScreenPointToLocalPoint(overlay, Vector2::Min(first, second), UIManager::UICamera());
    const auto max = engine::ScreenPointToLocalPoint(overlay, Vector2::Max(first, second), UIManager::UICamera());
    if (!min || !max) return std::nullopt;
    return engine::Bounds::MinMax(min->XYZ(), max->XYZ());
}

void TutorialHelper::ArrowFollow(ElementSide side) {
    // Without a proxy there is nothing to place the arrow around, so this falls back to releasing.
    if (!m_proxy) return ReleaseFollow();
    m_arrowSide = side;
    m_following = true;
    PlaceArrow();
}

void TutorialHelper::ReleaseFollow() {
    m_following = false;
    // Dropping the element also idles the repeating refit, which keeps running but returns early
    // until the next SetTarget. Following needs a new ArrowFollow as well.
    m_element = nullptr;
    m_arrow->SetLocalPosition({});
}

void TutorialHelper::PlaceArrow() const {
    const auto side = static_cast<std::size_t>(m_arrowSide);
    // A side outside the table gives no direction, which puts the arrow on the proxy's own
    // position.
    const Vector2 direction = side < std::size(kSideDirections) ? kSideDirections[side] : Vector2{};
    // With a proxy of 100 by 40 and the default offset of 35 by 25, the reach is 85 by 45: Right
    // moves the arrow by (85, 0) and RightTop by (85, 45).
    const Vector2 offset = Vector2::Scale(direction, m_proxy->Size() / 2 + m_arrowOffset);
    m_arrow->SetLocalPosition((m_proxy->LocalPosition().XY() + offset).XYZ());
}

void TutorialHelper::OnUpdate() {
    if (m_following && m_element) {
        Fit(false);
        PlaceArrow();
    }
    if (AnyClickAction) DetectClick();
}

// A release counts only after a press seen in an earlier call, so a button already held down when
// the action is set does not trigger it.
void TutorialHelper::DetectClick() {
    if (!m_pressed) {
        m_pressed = engine::Input::GetMouseButtonDown(0);
    } else if (engine::Input::GetMouseButtonUp(0)) {
        m_pressed = false;
        AnyClickAction.Call();
    }
}

void TutorialHelper::ForwardEvent(Handle<SceneObject> destination) {
    if (!destination) return;
    m_forward->Target = destination;
    m_forward->SuccessAction = engine::Bind(this, &TutorialHelper::OnForwarded);
}

void TutorialHelper::OnForwarded() {
    // Cleared before the script runs, so that a ForwardEvent made from within EventAction keeps
    // its new binding.
    m_forward->SuccessAction = nullptr;
    EventAction.CallIfSet();
}

void TutorialHelper::FindGameObject(std::string path, float waitTime, float timeout, bool ignoreActive) {
    m_targetPath = std::move(path);
    // Without a FindAction no search starts, so it must be assigned before this call.
    if (FindAction && !m_targetPath.empty()) StartRoutine(Search(waitTime, timeout, ignoreActive));
}

engine::Routine TutorialHelper::Search(float waitTime, float timeout, bool ignoreActive) {
    // Puts off the first look by a frame, so FindAction is not called from inside FindGameObject.
    co_await engine::NextFrame{};
    Handle<SceneObject> found;
    for (float remaining = timeout;;) {
        // An object already found is not looked up again; further polls only test whether it has
        // become active.
        if (!found) {
            while (SceneSchedulerNative::IsInLoading()) co_await engine::Seconds{kPollInterval};
            found = FindEvenInactive(m_targetPath);
        }
        if (found && (ignoreActive || found->ActiveInHierarchy())) break;

        co_await engine::Seconds{kPollInterval};
        // Counts the poll pauses alone, not the time spent waiting for scenes: a timeout of 1
        // allows about 40 polls of 0.025. With 0 or less the search has no limit.
        remaining -= kPollInterval;
        if (timeout > 0 && remaining <= 0) {
            FindAction.CallIfSet();
            co_return;
        }
    }
    while (SceneSchedulerNative::IsInLoading()) co_await engine::Seconds{kPollInterval};
    // Starts after loading has ended, so the delay is not used up behind a loading scene. The
    // script may clear FindAction meanwhile, hence the check in the call below.
    if (waitTime > 0) co_await engine::Seconds{waitTime};
    FindAction.CallIfSet(found);
}

void TutorialHelper::Wait(float seconds, const ScriptFunctionRef& function) {
    StartRoutine(CallAfter(seconds, function));
}

void TutorialHelper::CoypBatch(std::vector<std::string> paths, Handle<engine::Transform> parent) const {
    for (const std::string& path : paths) {
        const auto source = SceneObject::Find(path);
        if (!source) continue;
        const engine::Transform& original = *source->GetTransform();
        const auto copy = engine::Instantiate(source, parent)->GetTransform();
        // Position and rotation are set after the copy has its parent, so it stands like the
        // original wherever that parent is. The scale is local and therefore relative to the new
        // parent.
        copy->SetPosition(original.Position());
        copy->SetRotation(original.Rotation());
        copy->SetLocalScale(original.LocalScale());
    }
}

}  // namespace rivod
