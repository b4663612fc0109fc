#pragma once

#include <string>
#include <vector>

#include "engine/canvas/rect_transform.h"
#include "script/values.h"

namespace rivod {

class EventForward;
class HollowOutMask;

enum class ElementSide { Top, RightTop, Right, RightBottom, Bottom, LeftBottom, Left, LeftTop };

/// The tutorial's overlay: darkens all but one element, points an arrow at it, and tells the scripts when an element
/// has appeared and when the player has clicked.
class TutorialHelper : public engine::Component {
public:
    static void Describe(engine::Fields<TutorialHelper>& fields);

    /// Highlights an element of the overlay's own hierarchy, or one of another that the main camera sees.
    /// `hollowEvent` lets clicks through the hole.
    void SetTarget(engine::Handle<engine::RectTransform> element, bool hollowEvent);
    /// From now on the highlight and the arrow follow the element in every frame, not only once a second.
    void ArrowFollow(ElementSide side);
    void ReleaseFollow();
    /// Has the forwarder hand its clicks to `destination`. The first that arrives calls EventAction.
    void ForwardEvent(engine::Handle<engine::SceneObject> destination);

    /// Polls for the object at the path until it is active, or just there with `ignoreActive`, and no scene is
    /// loading. After `waitTime` it goes to FindAction, which gets nothing when a `timeout` above 0 runs out.
    void FindGameObject(std::string path, float waitTime, float timeout, bool ignoreActive);
    void Wait(float seconds, const ScriptFunctionRef& function);
    /// Puts copies of the objects under `parent`, where the originals stand.
    void CoypBatch(std::vector<std::string> paths, engine::Handle<engine::Transform> parent) const;

    ScriptFunctionRef FindAction;
    /// Called when a press anywhere ends.
    ScriptFunctionRef AnyClickAction;
    ScriptFunctionRef EventAction;

private:
    void OnUpdate() override;

    void Fit(bool withSize);
    /// The element's box in the overlay's space; nothing while no camera sees it.
    std::optional<engine::Bounds> ProjectedBounds() const;
    void PlaceArrow() const;
    void DetectClick();
    void OnForwarded();
    engine::Routine Search(float waitTime, float timeout, bool ignoreActive);

    engine::Handle<engine::RectTransform> m_proxy;
    engine::Handle<engine::RectTransform> m_block;
    engine::Handle<HollowOutMask> m_mask;
    engine::Handle<EventForward> m_forward;
    engine::Handle<engine::Transform> m_arrow;
    engine::Vector2 m_arrowOffset{35, 25};

    std::string m_targetPath;
    engine::Handle<engine::RectTransform> m_element;
    engine::DelayedCallId m_refit;
    ElementSide m_arrowSide = ElementSide::Top;
    bool m_is2D = false;
    bool m_following = false;
    bool m_pressed = false;
};

}  // namespace rivod
