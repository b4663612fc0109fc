#pragma once

#include "engine/canvas/events/handlers.h"

namespace rivod::engine {
class Selectable;
}

namespace rivod {

/// Beside a control: selecting that colours its image and shows its page.
class TabItem : public engine::Component, public engine::SelectHandler {
public:
    static void Describe(engine::Fields<TabItem>& fields);

    void SetSelected(bool selected);
    void OnSelect(engine::BaseEventData&) override;

    /// Its place in its bar.
    int index = 0;

private:
    void OnCreate() override { ShowColor(); }

    void ShowColor();

    engine::Color m_normalColor = engine::Color::White();
    engine::Color m_selectedColor = engine::Color::White();
    engine::Handle<engine::SceneObject> m_page;
    bool m_selected = false;
};

/// A bar of tabs. All bars share one selection: choosing a tab deselects the last one chosen anywhere.
class TabNavigator : public engine::Component {
public:
    static void Describe(engine::Fields<TabNavigator>& fields);

    static void SetSelect(engine::Handle<engine::SceneObject> tab);

private:
    void OnCreate() override;

    std::vector<engine::Handle<engine::Selectable>> m_tabs;
    engine::Handle<engine::SceneObject> m_first;
};

}  // namespace rivod
