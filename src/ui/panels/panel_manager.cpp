/*
 * Creates and destroys interface panels and keeps a list of the open ones. A template comes
 * directly from the package or through an asynchronous bundle load; it is then instantiated under
 * the interface root, recorded, fitted to the screen, activated and handed to the caller's
 * callback. For a bundle panel, the list entry stands for one reference to its path: a load that
 * yields no panel gives it back at once, otherwise removing the entry does. The list lives in a
 * service, so the static functions need no component instance.
 */
#include "ui/panels/panel_manager.h"

#include "engine/assets/template.h"
#include "engine/canvas/rect_transform.h"
#include "framework/facade/my_component_ctrl.h"
#include "framework/panel/lua_behaviour.h"
#include "resources/bundle_objects.h"
#include "resources/resource_manager.h"
#include "ui/root/sorting_layer_controller.h"
#include "ui/root/ui_manager.h"

namespace rivod {
RIVOD_COMPONENT(AutoAdjustAllScreen, "AutoAdjustAllScreen");
}

namespace rivod::HostFramework {
namespace {

using Panel = PanelManager::Panel;

struct OpenPanel {
    std::string path;
    Panel object;
    // True when there is no bundle reference to give back.
    bool fromPackage;
};

struct Panels {
    engine::Handle<PanelManager> instance;
    std::vector<OpenPanel> open;
};

std::vector<OpenPanel>& OpenPanels() {
    return engine::Service<Panels>().open;
}

void Unregister(std::vector<OpenPanel>::iterator entry) {
    // Moved out first, because the path is still needed once the entry is erased.
    const OpenPanel closed = std::move(*entry);
    OpenPanels().erase(entry);
    if (!closed.fromPackage) ResourceManager::ReleaseResource(closed.path);
}

/// A panel that was destroyed without being closed no longer holds its path.
bool IsOpen(const std::string& path) {
    const auto entry = std::ranges::find(OpenPanels(), path, &OpenPanel::path);
    if (entry == OpenPanels().end()) return false;
    if (entry->object) return true;
    Unregister(entry);
    return false;
}

/// On a screen wider than 2:1 a panel keeps to a centred area of that shape.
void FitToScreen(engine::RectTransform& panel) {
    panel.SetSizeDelta({});
    const float inset = UIManager::WideScreenInset();
    if (inset == 0) return;
    // With an inset of 100, the panel starts 100 from the left edge. On a screen 200 wider than
    // twice the height, that leaves 100 on the right too.
    panel.SetInsetFromEdge(engine::Edge::Left, inset, 2 * UIManager::ManualHeight);

    for (const auto part : panel.GetComponentsInChildren<AutoAdjustAllScreen>(true)) {
        const auto rect = part->GetComponent<engine::RectTransform>();
        if (!rect || part->Align == AllScreenAlignment::NONE) continue;
        // LEFT and RIGHT shift the part by the inset and keep its width, while LEFT_AND_RIGHT
        // widens it on both sides. With an inset of 100, offsets 0 and 50 become -100 and -50 for
        // LEFT, and -100 and 150 for LEFT_AND_RIGHT.
        const engine::Vector2 min = rect->OffsetMin(), max = rect->OffsetMax();
        rect->SetOffsetMin({min.x + (part->Align == AllScreenAlignment::RIGHT ? inset : -inset), min.y});
        rect->SetOffsetMax({max.x + (part->Align == AllScreenAlignment::LEFT ? -inset : inset), max.y});
    }
}

/// False when the load gave no panel.
bool InstantiateObject(Panel original, const std::string& path, bool fromPackage,
                       const PanelManager::PanelCallback& callback) {
    if (!original) return false;
    // Holds the template through the next check, which may release this same path for a panel that
    // was destroyed.
    const std::shared_ptr<void> pin = original->Pin();
    // Checked after the load, since two requests for one path can be loading together; the first
    // to arrive wins.
    if (IsOpen(path)) {
        base::LogError("{0} panel has existed that can NOT create again", original->Name());
        return false;
    }
    // A panel is opened once, whoever asks for it: the client's own, so that it opens while scripts hold their most.
    const engine::HostMemory::Uncharged own;
    const Panel panel = engine::Instantiate(original, PanelManager::Parent());
    if (!panel) return false;
    // Recorded before the panel is activated and handed out, because code run by either may close
    // it, and closing must find the entry to release the path.
    OpenPanels().push_back({path, panel, fromPackage});
    panel->SetName(FullABNameToShortABName(path));
    panel->SetLayer(engine::Layers::kUI);
    panel->GetTransform()->SetLocalScale(engine::Vector3::One());
    panel->GetTransform()->SetLocalPosition({});
    if (const auto rect = panel->GetComponent<engine::RectTransform>()) FitToScreen(*rect);
    panel->SetActive(true);
    // Activation may already have destroyed the panel, hence the repeated checks.
    if (panel) panel->GetOrAddComponent<LuaBehaviour>();
    if (panel) base::Guarded([&] { callback(panel); });
    // True even if the panel is gone by now: the reference belonged to its entry, and false would
    // make the caller release it a second time.
    return true;
}

}  // namespace

RIVOD_COMPONENT(PanelManager, "HostFramework.PanelManager");

engine::Handle<PanelManager> PanelManager::GetInst(engine::Handle<engine::SceneObject> root) {
    engine::Handle<PanelManager>& instance = engine::Service<Panels>().instance;
    if (!instance) instance = MyComponentCtrl::Attach<PanelManager>("_PanelManager", false, root, true, true);
    if (!Parent()) base::LogError("PanelManager Error: Parent = null");
    return instance;
}

engine::Handle<engine::Transform> PanelManager::Parent() {
    const auto root = UIManager::GetInst();
    return root ? root->GetTransform() : nullptr;
}

engine::Handle<engine::Camera> PanelManager::UICamera() {
    return UIManager::UICamera();
}

void PanelManager::CreatePanel(const std::string& path, PanelCallback callback, bool fromPackage,
                               base::Action<> onMissing) {
    if (fromPackage) {
        const auto original = ResourceManager::LoadFromLocalRes<engine::Template>(path);
        if (!original) {
            base::LogError("PanelManager::LoadPrefab::InvalidPrefab, path={0}, local={1}", path, true);
            if (onMissing) onMissing();
            return;
        }
        InstantiateObject(engine::RootOf(original), path, true, callback);
        return;
    }
    // Captures copies, because the load may end after this function has returned.
    const base::Action<> missing = [path, onMissing] {
        base::LogError("PanelManager::LoadPrefab::InvalidPrefab, path={0}, local={1}", path, false);
        if (onMissing) onMissing();
    };
    ResourceManager::LoadPrefabAsync(
        path,
        [path, callback = std::move(callback), missing](Panel original) {
            if (!InstantiateObject(original, path, false, callback)) ResourceManager::ReleaseResource(path);
            // Tests the template, not the result above, so a path that is already open isn't
            // reported as missing.
            if (!original) missing();
        },
        missing);
}

void PanelManager::CreateScriptPanel(const std::string& path, ScriptFunctionRef function, ScriptTableRef self) {
    CreatePanel(path, [function = std::move(function), self = std::move(self)](Panel panel) {
        GiveOwnCanvas(panel);
        function.CallIfSet(self, panel);
    });
}

void PanelManager::ClosePanelUI(Panel panel) {
    if (!panel) return;
    engine::Destroy(panel);
    // The instance is destroyed before its reference is released. A panel that isn't listed is
    // destroyed all the same.
    if (const auto entry = std::ranges::find(OpenPanels(), panel, &OpenPanel::object); entry != OpenPanels().end()) {
        Unregister(entry);
    }
}

void PanelManager::Clear() {
    // The list is emptied first, so nothing that runs during the destruction finds a stale entry.
    for (const OpenPanel& panel : std::exchange(OpenPanels(), {})) engine::Destroy(panel.object);
}

}  // namespace rivod::HostFramework
