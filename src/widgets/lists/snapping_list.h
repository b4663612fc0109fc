#pragma once

#include "engine/canvas/controls/scroll_rect.h"
#include "widgets/lists/item_callbacks.h"
#include "widgets/scroll/snap.h"

namespace rivod {

/// What the grid list and the group list share. Such a list is built once it has been both created and given its
/// data. It hears every press on the screen, wherever that is, tells when its content has come to rest after one, and
/// with "CanLerp" draws the nearest item to where the content stood at the start.
class SnappingList : public engine::CanvasComponent {
public:
    static void Describe(engine::Fields<SnappingList>& fields);

    /// Sets the table that onInitializeItemLua gets first.
    void AddInitFunction(ScriptTableRef self) { m_self = std::move(self); }
    /// The content's child that was last found nearest to the starting place; -1 for none.
    int GetCurrentLerpIndex() const { return m_currentLerpIndex; }

    engine::Handle<engine::RectTransform> content;

    base::Action<> onBeginDrag;
    base::Action<> onStop;
    ScriptFunctionRef onInitializeItemLua;
    ScriptFunctionRef onBeginDragLua;
    ScriptFunctionRef onStopLua;

protected:
    /// Builds the list now, or as soon as it has been created.
    void RequestBuild();
    /// Makes OnScrolled the scroll rectangle's only listener.
    void FollowScrolling();
    /// For a log line: the object's name, or nothing.
    template <class T>
    static std::string NameOf(engine::Handle<T> part) {
        return part ? part->Name() : std::string();
    }

    // A subclass that overrides one of these calls it too.
    void OnUpdate() override;
    void OnLateUpdate() override;

    engine::Handle<engine::ScrollRect> m_scrollRect;
    engine::Handle<engine::SceneObject> m_itemPrefab;
    ScriptTableRef m_self;

private:
    virtual void Build() = 0;
    virtual void OnScrolled(engine::Vector2 position) = 0;
    virtual void TellScriptOfStop() const { onStopLua.CallIfSet(); }

    void OnCreate() final;
    void OnStart() final;

    void Snap(engine::Vector3 offset);

    bool m_canLerp = false;
    LerpType m_lerpType = LerpType::Grid;

    bool m_created = false;
    bool m_hasData = false;
    bool m_pressed = false;
    /// From a press until the stop has been told.
    bool m_moving = false;
    engine::Vector3 m_anchor;
    engine::Vector3 m_lastPosition;
    int m_currentLerpIndex = -1;
};

}  // namespace rivod
