#pragma once

#include "engine/core/core.h"

namespace rivod {

/// Holds one item between a background and a selection mark.
class UI_Item_Container : public engine::Component {
public:
    using Node = engine::Handle<engine::SceneObject>;

    static void Describe(engine::Fields<UI_Item_Container>& fields);

    /// Puts a copy just over the background.
    void setContent(Node original);
    /// Gives the item the other's sprite, if both are images.
    void changeContent(Node other);
    /// The item stays: only changeContent alters it.
    void deleteContent() {}
    void onChoosed() { SetChosen(true); }
    void unChoosed() { SetChosen(false); }
    bool IsChosen() const { return m_chosen; }

private:
    void OnStart() override;

    void SetChosen(bool chosen);
    void Adopt(Node part, const std::string& name, int siblingIndex);

    Node m_background, m_mark;
    std::string m_backgroundName = "Panel";
    std::string m_markName = "mark";
    std::string m_contentName = "content";
    bool m_chosen = false;
};

}  // namespace rivod
