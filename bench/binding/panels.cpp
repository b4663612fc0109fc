// A script opens and closes a panel a thousand times, after which nothing more may be held than before.
#include <lua.hpp>

#include "base/log.h"
#include "binding/delegates/delegate_factory.h"
#include "binding/lua_binder.h"
#include "framework/facade/facade.h"
#include "framework/lua/lua_manager.h"
#include "framework/ports.h"
#include "resources/bundles/loaded_bundles.h"
#include "script/machine/machine.h"
#include "support/figures.h"
#include "support/resources.h"
#include "support/temp_folder.h"

namespace rivod {
namespace {

using namespace HostFramework;

constexpr int kRounds = 1000;
constexpr const char* kBundles[] = {"ui_shop_panel", "kit"};

constexpr char kPanel[] = R"({"rect": {"anchor": "stretch"}, "children": [
    {"name": "Buy", "template": "kit:Button"},
    {"name": "Time", "rect": {}, "components": [{"type": "Text"}, {"type": "CountDownTimer"}]},
    {"name": "Goods", "rect": {}, "components": [{"type": "GridLayoutGroup"}, {"type": "PrefabHelper", "prefabObj": "kit:Button"}]},
    {"name": "Card", "rect": {}, "components": [{"type": "Image"}, {"type": "DragHandCard"}, {"type": "DelayTimeRemove"}]}]})";

// Every callback is a new closure that holds the panel, as those of real panels do.
constexpr char kScript[] = R"(
    function Main() end
    UI_Shop_Panel = {}

    function Open()
        HostFramework.PanelManager.CreatePanel("UI_Shop_Panel", function(self, root)
            local function Part(name, class) return root.transform:Find(name):GetComponent(class) end
            local function Callback() return function() return root end end
            root:GetComponent(HostFramework.LuaBehaviour):AddClick(root.transform:Find("Buy").sceneObject, Callback(), self, false)
            Part("Time", CountDownTimer).OnTimerFinished = Callback()
            Part("Time", CountDownTimer):StartTimer(60)
            Part("Goods", PrefabHelper):SetSelf(self)
            Part("Goods", PrefabHelper).onInitializeItemLua = Callback()
            Part("Goods", PrefabHelper):CheckAndCreateObjs(20)
            Part("Card", DragHandCard).DragEndFun = Callback()
            Part("Card", DelayTimeRemove):SetDelayCallBack(60, Callback())
            shop = root
        end, {})
    end

    function Close()
        HostFramework.PanelManager.ClosePanelUI(assert(shop))
        shop = nil
    end
)";

class Bindings final : public ScriptBindings {
    void Bind(ScriptState& state) override {
        binding::LuaBinder::Bind(state);
        binding::DelegateFactory::Init();
    }
};

ScriptState& Scripts() {
    return base::Require(LuaManager::Current()->State());
}

void Step() {
    engine::Runtime::Current().Step(1.0 / 60);
}

void Open() {
    Scripts().DoString("Open()");
    test::FinishLoads();
    Step();
}

void Close() {
    Scripts().DoString("Close()");
    Step();
}

struct Held {
    double objects, scriptReferences, bundleReferences;
};

/// Bundles that nobody uses stay loaded for a while on a device with much memory. This lets that time pass, and does
/// what the scene scheduler, which this program lacks, does in every frame.
void WaitForDelayedUnloads() {
    engine::Runtime::Current().Step(LoadedBundles::kDelayRemoveTime + 1);
    AssetBundleModule::GetInst()->Loaded().CheckDelayRemoveAB();
    Step();
}

/// The host's references are the numbered entries of the registry; a free one holds a number. Scripts can't see the
/// registry, so it is read from here.
double ScriptReferences() {
    lua_State* lua = Scripts().GetMachine().Lua();
    double count = 0;
    lua_pushnil(lua);
    while (lua_next(lua, LUA_REGISTRYINDEX) != 0) {
        if (lua_type(lua, -2) == LUA_TNUMBER && lua_type(lua, -1) != LUA_TNUMBER) ++count;
        lua_pop(lua, 1);
    }
    return count;
}

Held Count() {
    Scripts().CollectGarbage();
    Step();
    std::size_t bundleReferences = 0;
    for (const char* name : kBundles) {
        if (const auto bundle = AssetBundleModule::GetInst()->Loaded().Find(name)) {
            bundleReferences += bundle->DependenciesBy().size();
        }
    }
    return {static_cast<double>(engine::Entity::LiveCount()), ScriptReferences(),
            static_cast<double>(bundleReferences)};
}

void Run() {
    const test::TempFolder data;
    const engine::Runtime runtime;
    engine::CurrentSettings().dataFolder = data.Path();
    test::StartResources({
        {"bundles/ui_shop_panel/UI_Shop_Panel.template", kPanel},
        {"bundles/kit/Button.template", R"({"rect": {}, "components": [{"type": "Image"}, {"type": "Button"}]})"},
        {"bundles/lua/Main.lua", kScript},
    });
    engine::Port<ScriptBindings>::Wire(std::make_unique<Bindings>());
    engine::SceneObject::Create("GameManager");
    AppFacade::Instance().AddManager<LuaManager>(ManagerName::Lua)->InitStart();

    AssetBundleModule::GetInst()->Loaded().SetReleaseMode(AssetBundleReleaseMode::IMMEDIATELY);

    // The first round makes what lasts, such as the interface root.
    Open();
    const Held open = Count();
    Close();
    WaitForDelayedUnloads();
    const Held before = Count();
    for (int round = 0; round < kRounds; ++round) {
        Open();
        Close();
    }
    WaitForDelayedUnloads();
    const Held after = Count();

    for (const auto& [name, figure] : {std::pair{"live objects", &Held::objects},
                                       {"script references", &Held::scriptReferences},
                                       {"bundle references", &Held::bundleReferences}}) {
        bench::Report(base::Format("panel: {0} while it is open", name), open.*figure - before.*figure, "more");
        bench::ReportLimit(base::Format("panel: {0} after {1} rounds", name, kRounds), after.*figure - before.*figure,
                           0, "more");
    }
}

}  // namespace
}  // namespace rivod

int main() {
    rivod::Run();
}
