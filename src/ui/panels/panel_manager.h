#pragma once

#include "engine/core/core.h"
#include "script/values.h"

namespace rivod::engine {
class Camera;
}

namespace rivod {

enum class AllScreenAlignment { NONE, LEFT, RIGHT, LEFT_AND_RIGHT };

constexpr auto EnumNames(AllScreenAlignment) {
    using enum AllScreenAlignment;
    return engine::Names<AllScreenAlignment>(
        {{"NONE", NONE}, {"LEFT", LEFT}, {"RIGHT", RIGHT}, {"LEFT_AND_RIGHT", LEFT_AND_RIGHT}});
}

/// Marks a part of a panel that must reach the real edges of a screen wider than 2:1.
class AutoAdjustAllScreen : public engine::Component {
public:
    static void Describe(engine::Fields<AutoAdjustAllScreen>& fields) {
        fields.Add("Align", &AutoAdjustAllScreen::Align);
    }

    AllScreenAlignment Align = AllScreenAlignment::NONE;
};

}  // namespace rivod

namespace rivod::HostFramework {

/// Opens and closes panels: at most one for each template path, under the interface root, named after the path so
/// that the Lua module of that name drives it. Every instance of this component is the same manager.
class PanelManager : public engine::Component {
public:
    using Panel = engine::Handle<engine::SceneObject>;
    using PanelCallback = base::Action<Panel>;

    static engine::Handle<PanelManager> GetInst(engine::Handle<engine::SceneObject> root = {});
    static engine::Handle<engine::Transform> Parent();
    static engine::Handle<engine::Camera> UICamera();

    /// From the package at once, or from the bundle of that name when it has loaded, which may be at once too. The
    /// callback is not called for a missing template or a path that is open already; `onMissing` is, for the first.
    static void CreatePanel(const std::string& path, PanelCallback callback, bool fromPackage = false,
                            base::Action<> onMissing = {});
    /// From its bundle, with a canvas of its own. Calls `function(self, panel)`.
    static void CreateScriptPanel(const std::string& path, ScriptFunctionRef function, ScriptTableRef self);
    /// For a panel whose owner may be gone by the time it arrives: it is then closed at once.
    template <class Owner>
    static void CreatePanelFor(std::weak_ptr<Owner> owner, const std::string& path, void (Owner::*onArrival)(Panel)) {
        CreatePanel(path, [owner, onArrival](Panel panel) {
            const std::shared_ptr<Owner> present = owner.lock();
            present ? (*present.*onArrival)(panel) : ClosePanelUI(panel);
        });
    }

    /// Destroys the object. An open panel that came from a bundle gives its reference back.
    static void ClosePanelUI(Panel panel);
    /// Destroys every open panel and gives nothing back: the bundles are about to be unloaded as a whole.
    static void Clear();
};

}  // namespace rivod::HostFramework
