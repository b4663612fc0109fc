#pragma once

#include "base/strings.h"
#include "characters/wiring.h"
#include "scenes/scheduler/scene_scheduler_native.h"
#include "support/game_test.h"
#include "support/resources.h"

namespace rivod::test {

/// Starts resources, managers, the scene scheduler and a Lua machine without bound classes. The loading screen's two
/// panels, empty bubbles, the layers of characters and the model "Hero" are added to the sources.
inline void StartSceneScheduler(engine::FileMap sources) {
    sources.insert({
        {"builtin/project.json",
         R"({"layers": {"Bubble3DUI": 10, "Character": 11, "ShadowCaster": 12, "ShadowReceive": 13}})"},
        {"builtin/Material/UI_NoAlpha.material", "{}"},
        {"builtin/Material/MatOverlay.material", "{}"},
        {"bundles/lua/Main.lua", "function Main() end"},
        {"bundles/lua/PreLoad.lua", ""},
        {"bundles/lua_base/Game_C.lua", ""},
        {"bundles/lua_base/EventManager.lua", ""},
        {"bundles/lua_config_normal/BadWords.json", R"({"id": [], "string": []})"},
        {"bundles/ui_loading_panel/UI_Loading_Panel.template",
         R"({"rect": {}, "components": [{"type": "UI_Loading_Update"}]})"},
        {"bundles/ui_fadeinout_panel/UI_FadeInOut_Panel.template",
         R"({"rect": {}, "components": [{"type": "Image"}, {"type": "UI_FadeInOut_Update", "m_Image_Black": "."}]})"},
        {"bundles/hero/Hero.template", R"({"layer": "Character", "children": [{"name": "Shadow"}, {"name": "RootBuff"},
            {"name": "Body", "position": [0, 1, 0], "components": [{"type": "MeshRenderer", "mesh": "Cube"}]}]})"},
    });
    for (const std::string kind : {"Info", "PlayerName", "Word", "VaxisTitle", "DrawEquip"}) {
        const std::string name = "UI_Bubble" + kind + "_Item";
        sources.try_emplace("bundles/" + base::ToLower(name) + "/" + name + ".template", R"({"rect": {}})");
    }
    StartResources(sources);
    WireCharactersIntoLowerFloors();
    StartManagers();
    AppFacade::Instance().AddManager<SceneSchedulerNative>(HostFramework::ManagerName::SceneScheduler);
    for (int frame = 0; !HostFramework::GameManager::IsInitialized(); ++frame) {
        ASSERT_LT(frame, 20) << "the scripts never start";
        engine::Runtime::Current().Step(0.001);
    }
}

/// An alias of one scene, which is also its main one.
inline void RegisterScene(int alias, const std::string& scene) {
    SceneSchedulerNative::AddScene(alias, scene);
    SceneSchedulerNative::SetMainScene(alias, scene);
}

/// Starts as above and switches to the sources' one scene, under alias 1.
inline void ShowOnlyScene(engine::FileMap sources, const std::string& scene) {
    StartSceneScheduler(std::move(sources));
    RegisterScene(1, scene);
    SceneSchedulerNative::Goto(1, nullptr, nullptr, nullptr, 0);
    for (int frame = 0; SceneSchedulerNative::IsBusy(); ++frame) {
        ASSERT_LT(frame, 30'000) << "the switch never ends";
        const bool busy = engine::BusyToken::Count() > 0;
        if (busy) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        engine::Runtime::Current().Step(busy ? 0.001 : 1.0 / 60);
    }
}

}  // namespace rivod::test
