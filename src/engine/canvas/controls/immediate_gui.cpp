/*
 * Turns each Button or Label call into a box on one overlay canvas, which is made at the first
 * call. A call takes the next box of a pool, and OnLateUpdate hides the boxes that no call took
 * and starts the count again. Button tests the touches itself against remembered starting points,
 * then shows its box in the colour that fits the result.
 */
#include "engine/canvas/controls/immediate_gui.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/events/graphic_raycaster.h"
#include "engine/canvas/graphics/text.h"
#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"

namespace rivod::engine {
namespace {

constexpr int kFontSize = 22;
constexpr int kSortingOrder = 32000;
constexpr Color kButtonColor{0.13f, 0.15f, 0.2f, 0.85f};
constexpr Color kPressedColor{0.35f, 0.4f, 0.5f, 0.95f};

/// The overlay canvas that shows a frame's calls, on boxes that it keeps from frame to frame.
class ImmediateCanvas : public Component {
public:
    static ImmediateCanvas& Get() {
        struct Holder {
            Handle<ImmediateCanvas> canvas;
        };
        Handle<ImmediateCanvas>& held = Service<Holder>().canvas;
        // The handle is tested at every call, so a destroyed canvas is replaced by a new one.
        if (!held) held = SceneObject::Create("ImmediateGui")->AddComponent<ImmediateCanvas>();
        return *held;
    }

    /// A box without a colour is a label, which takes no hits.
    void Show(Rect rect, std::string_view text, std::optional<Color> color) {
        // Boxes go by the order of the calls, so the same box may serve another control in the
        // next frame. Everything about it is therefore set again below.
        if (m_used == m_boxes.size()) m_boxes.push_back(MakeBox());
        const Box& box = m_boxes[m_used++];
        box.back->Object()->SetActive(true);
        box.back->GetRectTransform()->SetInsetFromEdge(Edge::Left, rect.x, rect.width);
        box.back->GetRectTransform()->SetInsetFromEdge(Edge::Top, rect.y, rect.height);
        box.back->SetColor(color.value_or(Color::Clear()));
        box.back->SetRaycastTarget(color.has_value());
        box.label->SetAlignment(color ? TextAnchor::MiddleCenter : TextAnchor::UpperLeft);
        box.label->SetText(std::string(text));
    }

    /// Where the touch came down; nothing for one that began while no button was shown.
    std::optional<Vector2> StartOf(const Touch& touch) {
        // A start is recorded only if some button asks during the frame in which the touch begins.
        if (touch.phase == TouchPhase::Began) m_starts[touch.fingerId] = touch.position;
        const auto found = m_starts.find(touch.fingerId);
        return found == m_starts.end() ? std::nullopt : std::optional(found->second);
    }

private:
    struct Box {
        Handle<Graphic> back;
        Handle<Text> label;
    };

    void OnCreate() override {
        KeepAcrossLoads(Object());
        const Handle<Canvas> canvas = Object()->AddComponent<Canvas>();
        canvas->SetRenderMode(RenderMode::ScreenSpaceOverlay);
        canvas->SetSortingOrder(kSortingOrder);
        Object()->AddComponent<GraphicRaycaster>();
    }

    void OnLateUpdate() override {
        // Resets the count and hides the rest: with 5 boxes and 3 calls, boxes 3 and 4 go dark.
        for (std::size_t i = std::exchange(m_used, 0); i < m_boxes.size(); ++i)
            m_boxes[i].back->Object()->SetActive(false);
        // Starts are forgotten only here, after the updates, because Button still needs them in
        // the frame of the lift.
        for (const Touch& touch : Input::Touches()) {
            if (touch.IsLifted()) m_starts.erase(touch.fingerId);
        }
    }

    Box MakeBox() const {
        Box box;
        box.back = SceneObject::Create("Box", GetTransform())->AddComponent<Graphic>();
        box.label = SceneObject::Create("Text", box.back->GetRectTransform())->AddComponent<Text>();
        box.label->GetRectTransform()->Stretch();
        box.label->SetFontSize(kFontSize);
        box.label->SetRaycastTarget(false);
        return box;
    }

    std::vector<Box> m_boxes;
    std::size_t m_used = 0;
    std::map<int, Vector2> m_starts;
};

}  // namespace

bool ImmediateGui::Button(Rect rect, std::string_view label) {
    ImmediateCanvas& canvas = ImmediateCanvas::Get();
    // Touches count from the lower left corner. On a screen 1080 high, a rectangle with y 10 and
    // height 50 covers 1020 to 1070.
    const Rect area{rect.x, Screen::Size().y - rect.YMax(), rect.width, rect.height};
    bool held = false;
    bool clicked = false;
    for (const Touch& touch : Input::Touches()) {
        const std::optional<Vector2> start = canvas.StartOf(touch);
        // A finger that slides off stops pressing the button, and presses it again when it slides
        // back.
        if (!start || !area.Contains(*start) || !area.Contains(touch.position)) continue;
        held |= !touch.IsLifted();
        // A touch that is lifted in any phase but Ended releases the button without a click.
        clicked |= touch.phase == TouchPhase::Ended;
    }
    canvas.Show(rect, label, held ? kPressedColor : kButtonColor);
    return clicked;
}

void ImmediateGui::Label(Rect rect, std::string_view text) {
    ImmediateCanvas::Get().Show(rect, text, std::nullopt);
}

}  // namespace rivod::engine
