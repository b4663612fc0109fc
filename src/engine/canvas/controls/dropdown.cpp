/*
 * Keeps a chosen index with its caption, and offers the options in a list copied from a template.
 * Show copies the template, fills it with one toggle per option, fits it on the canvas and lays a
 * blocker over the rest. An item's click arrives in Choose, a click elsewhere hits the blocker,
 * and Escape is seen in OnUpdate; all of them lead to Hide, which removes list and blocker
 * together.
 */
#include "engine/canvas/controls/dropdown.h"

#include <algorithm>

#include "engine/canvas/canvas.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/controls/scroll_rect.h"
#include "engine/canvas/controls/toggle.h"
#include "engine/canvas/events/graphic_raycaster.h"
#include "engine/canvas/graphics/text.h"
#include "engine/input/input.h"

namespace rivod::engine {
namespace {

/// Above every panel of the same sorting layer.
constexpr int kListSortingOrder = 30000;

void RaiseAbove(SceneObject& object, const Canvas& below, int order) {
    const Handle<Canvas> canvas = object.GetOrAddComponent<Canvas>();
    canvas->SetOverrideSorting(true);
    // Sorting orders compare only within one layer, so the layer is taken over from the canvas
    // below.
    canvas->SetSortingLayerName(below.SortingLayerName());
    canvas->SetSortingOrder(order);
    object.GetOrAddComponent<GraphicRaycaster>();
}

/// The text in the copy of a tree that matches `original`.
Handle<Text> Counterpart(Handle<Text> original, const SceneObject& tree, const SceneObject& copy) {
    // Matches by position, so the copy must still hold the same texts in the same order as the
    // tree. Inactive ones count, since the template is kept switched off.
    const std::vector<Handle<Text>> texts = tree.GetComponentsInChildren<Text>(true);
    const std::vector<Handle<Text>> copies = copy.GetComponentsInChildren<Text>(true);
    return base::At(copies, std::find(texts.begin(), texts.end(), original) - texts.begin());
}

void Dismiss(Handle<SceneObject> object) {
    if (!object) return;
    // Switched off first, so that it disappears at once even if Destroy takes effect later.
    object->SetActive(false);
    Destroy(object);
}

}  // namespace

RIVOD_COMPONENT(Dropdown, "HostEngine.UI.Dropdown");

void Dropdown::Describe(Fields<Dropdown>& fields) {
    fields.Include<Selectable>()
        .Add("listTemplate", &Dropdown::m_template)
        .Add("captionText", &Dropdown::m_captionText)
        .Add("itemText", &Dropdown::m_itemText)
        .Add("options", &Dropdown::m_options)
        .Add("value", &Dropdown::m_value)
        .Add("onValueChanged", &Dropdown::onValueChanged);
}

void Dropdown::SetValue(int value) {
    if (m_options.empty()) return;
    // With three options 7 becomes 2, and if 2 is already chosen, nothing is raised.
    value = Clamp(value, 0, static_cast<int>(m_options.size()) - 1);
    if (value == m_value) return;
    m_value = value;
    // Value and caption are both current before listeners run.
    ShowCaption();
    onValueChanged.Invoke(value);
}

void Dropdown::AddOptions(const std::vector<std::string>& options) {
    // The argument may be this list itself.
    for (std::string& option : std::vector(options)) m_options.push_back(std::move(option));
    // The value stays, but the option it points to may exist only now.
    ShowCaption();
}

void Dropdown::ClearOptions() {
    Hide();
    m_options.clear();
    // Set directly, so clearing does not raise onValueChanged.
    m_value = 0;
    ShowCaption();
}

void Dropdown::Show() {
    const Handle<Canvas> canvas = Canvas::Of(*Object());
    if (!IsUsable() || IsOpen() || m_options.empty() || !canvas) return;
    const Handle<Toggle> item = m_itemText ? m_itemText->GetComponentInParent<Toggle>(true) : nullptr;
    // The toggle must lie strictly below the template, because FillList destroys the copied toggle
    // and that must not be the list itself.
    if (!m_template || !item || item->Object() == m_template->Object() ||
        !item->GetTransform()->IsChildOf(m_template)) {
        base::LogError("the drop-down {0} needs a template that holds a toggle with the item text", Object()->Path());
        return;
    }

    m_list = Instantiate(m_template, m_template->Parent());
    SceneObject& list = *m_list->Object();
    list.SetName("Dropdown List");
    RaiseAbove(list, *canvas, kListSortingOrder);
    // The label is looked up before FillList adds items, which would shift the positions that
    // Counterpart relies on.
    FillList(Counterpart(m_itemText, *m_template->Object(), list));
    list.SetActive(true);
    // Comes after filling, as it tests the bottom edge, which depends on the final height.
    KeepListOnCanvas(*canvas->Root());
    AddBlocker(*canvas);

    if (const Handle<ScrollRect> scroll = list.GetComponent<ScrollRect>(); scroll && m_options.size() > 1) {
        // 1 is the top and 0 the bottom: value 1 of five options gives 0.75. A single option is
        // left out, since it would divide by zero.
        scroll->SetVerticalNormalizedPosition(1 -
                                              static_cast<float>(m_value) / static_cast<float>(m_options.size() - 1));
    }
}

void Dropdown::Hide() {
    if (m_list) Dismiss(m_list->Object());
    Dismiss(m_blocker);
    m_list = nullptr;
    m_blocker = nullptr;
}

void Dropdown::OnEnable() {
    Selectable::OnEnable();
    if (m_template) m_template->Object()->SetActive(false);
    ShowCaption();
}

void Dropdown::OnDisable() {
    // The blocker hangs from the root canvas, so it would outlive a disabled dropdown and go on
    // catching clicks.
    Hide();
    Selectable::OnDisable();
}

void Dropdown::OnUpdate() {
    if (!IsOpen() || !Input::GetKeyDown(KeyCode::Escape)) return;
    Input::ConsumeKey(KeyCode::Escape);
    Hide();
}

void Dropdown::ShowCaption() {
    // The value can lie outside the options, as 0 does when there are none, so it is tested before
    // it is used as an index.
    const bool chosen = m_value >= 0 && m_value < std::ssize(m_options);
    if (m_captionText) m_captionText->SetText(chosen ? m_options[static_cast<std::size_t>(m_value)] : "");
}

void Dropdown::FillList(Handle<Text> label) {
    const Handle<Toggle> pattern = label->GetComponentInParent<Toggle>(true);
    const Handle<RectTransform> content = pattern->GetTransform()->Parent().As<RectTransform>();
    const float itemHeight = pattern->GetRectTransform()->Size().y;

    for (int index = 0; const std::string& option : m_options) {
        const Handle<Toggle> item = Instantiate(pattern, content);
        item->Object()->SetName(base::Format("Item {0}", index));
        // Items 20 high put index 2 at 40 below the top edge.
        item->GetRectTransform()->SetInsetFromEdge(Edge::Top, static_cast<float>(index) * itemHeight, itemHeight);
        Counterpart(label, *pattern->Object(), *item->Object())->SetText(option);
        item->SetIsOnWithoutNotify(index == m_value);
        // The new state is ignored, so that switching off the current item counts as choosing it
        // and closes the list.
        item->onValueChanged.AddListener([self = Handle(this), index](bool) {
            if (self) self->Choose(index);
        });
        ++index;
    }
    // Goes only after the loop, since each item is copied from it and matched against it.
    DestroyImmediate(pattern->Object());

    // The template's height is the most that the list takes.
    const float height = itemHeight * static_cast<float>(m_options.size());
    const Handle<RectTransform> view = content == m_list ? m_list : content->Parent().As<RectTransform>();
    // Three items of 20 in a view of 150 leave 90 to spare, so a list of 160 shrinks to 70. Ten
    // items need 200, so the list stays at 160 and the content grows past the view.
    const float spare = std::max(0.f, view->Size().y - height);
    m_list->SetSizeKeepingAnchors(Axis::Vertical, m_list->Size().y - spare);
    content->SetSizeKeepingAnchors(Axis::Vertical, height);
}

void Dropdown::KeepListOnCanvas(const Canvas& root) {
    const RectTransform& screen = *root.GetRectTransform();
    // Only a list that reaches below the canvas is turned over to open upwards.
    if (screen.InverseTransformPoint(m_list->WorldCorners()[0]).y >= screen.LocalRect().YMin()) return;

    const auto mirrored = [](Vector2 point, float y) { return Vector2(point.x, 1 - y); };
    const Vector2 min = m_list->AnchorMin();
    const Vector2 max = m_list->AnchorMax();
    const Vector2 position = m_list->AnchoredPosition();
    // Mirroring swaps the ends, so each takes the other's height to keep min below max: anchors
    // from 0 to 0.25 become 0.75 to 1, and a pivot of 1 becomes 0.
    m_list->SetAnchors(mirrored(min, max.y), mirrored(max, min.y));
    m_list->SetPivot(mirrored(m_list->Pivot(), m_list->Pivot().y));
    m_list->SetAnchoredPosition({position.x, -position.y});
}

void Dropdown::AddBlocker(const Canvas& canvas) {
    m_blocker = SceneObject::Create("Blocker", canvas.Root()->GetTransform());
    m_blocker->SetLayer(Object()->Layer());
    m_blocker->AddComponent<RectTransform>()->Stretch();
    // One below the list and above the other panels, so that it catches the clicks that miss the
    // list.
    RaiseAbove(*m_blocker, canvas, kListSortingOrder - 1);
    // Invisible, but gives the button something for the pointer to hit.
    m_blocker->AddComponent<Graphic>()->SetColor(Color::Clear());
    m_blocker->AddComponent<Button>()->onClick.AddListener(Bind(this, &Dropdown::Hide));
}

void Dropdown::Choose(int index) {
    // Closed before the value changes, so that listeners of onValueChanged already find the list
    // gone.
    Hide();
    SetValue(index);
}

}  // namespace rivod::engine
