#pragma once

#include <string>
#include <vector>

#include "engine/canvas/controls/selectable.h"
#include "engine/core/event.h"

namespace rivod::engine {

class Canvas;
class Text;

/// Shows the chosen one of some texts, and a list of them all when clicked.
///
/// The list is a copy of the inactive child "listTemplate", named "Dropdown List". The toggle above "itemText" is
/// copied for every option, as "Item 0", "Item 1" and so on.
class Dropdown : public Selectable, public PointerClickHandler, public SubmitHandler {
public:
    static void Describe(Fields<Dropdown>& fields);

    /// The index of the chosen option.
    int Value() const { return m_value; }
    /// Clamped to the options. A change raises onValueChanged.
    void SetValue(int value);

    const std::vector<std::string>& Options() const { return m_options; }
    void AddOptions(const std::vector<std::string>& options);
    /// Also sets the value to 0, without an event.
    void ClearOptions();

    Handle<Text> CaptionText() const { return m_captionText; }

    bool IsOpen() const { return static_cast<bool>(m_list); }
    void Show();
    void Hide();

    void OnPointerClick(PointerEventData&) override { Show(); }
    void OnSubmit(BaseEventData&) override { Show(); }

    Event<int> onValueChanged;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    /// An open list takes the back key before the game sees it.
    int UpdateOrder() const override { return -1; }

    void ShowCaption();
    void FillList(Handle<Text> label);
    void KeepListOnCanvas(const Canvas& root);
    void AddBlocker(const Canvas& canvas);
    void Choose(int index);

    Handle<RectTransform> m_template;
    Handle<Text> m_captionText;
    Handle<Text> m_itemText;
    std::vector<std::string> m_options;
    int m_value = 0;
    Handle<RectTransform> m_list;
    Handle<SceneObject> m_blocker;
};

}  // namespace rivod::engine
