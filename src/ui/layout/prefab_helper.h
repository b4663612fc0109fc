#pragma once

#include "engine/core/core.h"
#include "script/values.h"

namespace rivod::engine {
class GridLayoutGroup;
}

namespace rivod {

/// Makes its object show a number of copies of a template, and has a script fill each.
class PrefabHelper : public engine::Component {
public:
    static constexpr int kMaxItems = 10'000;

    static void Describe(engine::Fields<PrefabHelper>& fields);

    /// The function then gets this table first.
    void SetSelf(ScriptTableRef self) { m_self = std::move(self); }
    /// Reuses the children, makes what is missing and hides the rest. Throws Error for more than kMaxItems.
    void CheckAndCreateObjs(int count, int type = 0);
    /// Has one child filled again. An index out of range is ignored.
    void UpdateItem(int index);
    /// Puts the first children back at the origin, unscaled.
    void ResetObjPos(int count);

    engine::Handle<engine::GridLayoutGroup> Grid() const;

    /// Gets the item, its index and the type.
    ScriptFunctionRef onInitializeItemLua;
    /// Whether the object grows with its grid: in width when that has only a spacing across, in height when it has
    /// none.
    bool hasGrid = false;

private:
    void FitToGrid(int count);

    engine::Handle<engine::SceneObject> m_prefab;
    ScriptTableRef m_self;
    int m_type = 0;
};

}  // namespace rivod
