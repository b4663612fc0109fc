/*
 * Boots a small running game for login tests and gives them ways to drive and watch it. Start lays
 * the stub files under the test's own, wires the login in, starts the managers and keeps the login
 * manager's handle. Results are read back from the texts of active scene objects, the vendor's
 * list of calls, and the calls noted by the stub scripts. The readers look for object names that
 * the stub files define, so the two have to change together.
 */
#pragma once

#include "engine/canvas/controls/button.h"
#include "engine/canvas/graphics/text.h"
#include "engine/platform/vendor/desktop_vendor.h"
#include "login/road/login_manager.h"
#include "login/wiring.h"
#include "support/game_test.h"
#include "support/resources.h"
#include "ui/panels/waiting_panel.h"

namespace rivod::test {

/// A running game with a login manager. Each text reads "[id]" and then its arguments, and the scripts note every call
/// of the host.
class LoginTest : public GameTest {
protected:
    // Settings and files go in before the managers start, and the login manager is added after
    // them. A failed ASSERT_TRUE leaves only Start: the caller goes on, without the waiting panel
    // and the finished loads.
    void Start(engine::FileMap sources = {}) {
        engine::CurrentSettings().channel = {5, "market", "77", "Ann", "secret-token"};
        // merge keeps an entry that is already there, so a file passed in by a test wins over the
        // stub of the same path.
        sources.merge(Content());
        StartResources(sources);
        WireLoginIntoLowerFloors();
        m_game = StartManagers();
        m_login = AppFacade::Instance().AddManager<LoginManager>(HostFramework::ManagerName::LoginManager);
        engine::Scenes::SetActive(engine::Scenes::CreateEmpty("Scenes_Login"));
        ASSERT_TRUE(RunUntil(HostFramework::GameManager::IsInitialized));
        UI_Waiting_Panel_Manager::GetInstance();
        FinishLoads();
    }

    static void SetSettings(std::string_view json) { engine::CurrentSettings().raw = base::Json::Parse(json); }

    /// The calls that the scripts have had since the last time.
    static std::string ScriptCalls() { return Eval("TakeCalls()").ToString(); }

    /// Those made to vendor services whose record starts so.
    static std::vector<std::string> VendorCalls(std::string_view start) {
        std::vector<std::string> calls;
        // The vendor's list is copied and not emptied, so counts grow over a whole test, whereas
        // ScriptCalls starts afresh each time.
        std::ranges::copy_if(engine::Service<engine::DesktopVendor>().Calls(), std::back_inserter(calls),
                             [&](const std::string& call) { return call.starts_with(start); });
        return calls;
    }

    /// Empty when there is no such active object.
    static std::string TextAt(std::string_view path) {
        const auto object = engine::SceneObject::Find(path);
        // An object that is found has to carry a Text. An empty result may also come from an empty
        // text.
        return object ? object->GetComponent<engine::Text>()->GetText() : "";
    }

    static std::string BoxText() { return TextAt("UI_MessageBox_Local/Content"); }
    static bool IsWaiting() { return static_cast<bool>(engine::SceneObject::Find("UI_NetConnecting_Panel")); }

    // Runs the button's listeners directly, without pointer input, then lets frames pass for what
    // they set off. The object must be active and have a Button, as neither is checked here.
    void Click(std::string_view path) {
        engine::SceneObject::Find(path)->GetComponent<engine::Button>()->onClick.Invoke();
        Frames();
    }

    engine::Handle<LoginManager> m_login;

private:
    // Builds a text table as two parallel columns. Id 1003 becomes "[1003]{0} {1}" and shows as
    // "[1003]9 s" for the arguments 9 and "s"; an id without placeholders shows just itself, which
    // is enough to tell which text was picked.
    static std::string Texts(std::initializer_list<int> ids) {
        base::Json::Array numbers, texts;
        for (const int id : ids) {
            numbers.emplace_back(id);
            texts.emplace_back(base::Format("[{0}]", id) + (id == 39                   ? "{0}"
                                                            : id == 1003 || id == 1008 ? "{0} {1}"
                                                                                       : ""));
        }
        return base::Json(base::Json::Object{{"id", numbers}, {"string", texts}}).Dump();
    }

    // In the message box only text_content points to Content, so BoxText never picks up a title or
    // a button label. In Main.lua a function looked up in one of the listed modules is made on the
    // spot by Noting, which records its name and arguments. ipairs stops at the first nil, so a
    // nil argument and those after it go unrecorded.
    static engine::FileMap Content() {
        return {{"builtin/Scenes_Launcher.scene", R"({"objects": []})"},
                {"builtin/UIPrefab/UI_MessageBox_Local.template", R"({"rect": {},
                    "components": [{"type": "UI_MessageBox_Update", "btn_bg": "Other", "btn_close": "Other",
                        "btn_ok": "Ok", "btn_cancel": "Cancel", "text_btn_ok": "Label", "text_btn_cancel": "Label",
                        "image_btn_icon_obj": "Label", "text_title_obj": "Label", "text_title": "Label",
                        "text_content": "Content"}],
                    "children": [{"name": "Ok", "components": [{"type": "Button"}]},
                        {"name": "Cancel", "components": [{"type": "Button"}]},
                        {"name": "Other", "components": [{"type": "Button"}]},
                        {"name": "Label", "rect": {}, "components": [{"type": "Text"}]},
                        {"name": "Content", "rect": {}, "components": [{"type": "Text"}]}]})"},
                {"bundles/ui_netconnecting_panel/UI_NetConnecting_Panel.template",
                 R"({"components": [{"type": "FloatDelayCtrl"}], "children": [{"name": "Button_Recover"},
                     {"name": "Image_BG", "children": [{"name": "Image", "children": [{"name": "Text"}]}]}]})"},
                {"bundles/ui_loginqueue_panel/UI_LoginQueue_Panel.template",
                 R"({"components": [{"type": "UI_LoginQueue_Panel_Update", "m_TextContent": "Place", "m_Btn": "Leave"}],
                     "children": [{"name": "Place", "rect": {}, "components": [{"type": "Text"}]},
                                  {"name": "Leave", "components": [{"type": "Button"}]}]})"},
                {"bundles/lua_config_string/StringConfig_Hint.json",
                 Texts({1, 9, 10, 11, 12, 13, 15, 32, 38, 39, 40, 41, 42, 43, 45})},
                {"bundles/lua_config_string/StringConfig_Interface.json",
                 Texts({521, 1003, 1008, 1011, 1012, 1013, 1014, 1021, 1024})},
                {"bundles/lua_config_normal/BadWords.json", R"({"id": [], "string": []})"},
                {"bundles/lua/PreLoad.lua", ""},
                {"bundles/lua_base/EventManager.lua", ""},
                {"bundles/lua_base/Game_C.lua", ""},
                {"bundles/lua/Main.lua", R"lua(
                    local calls = {}
                    function Main() end
                    function TakeCalls()
                        local text = table.concat(calls, " ")
                        calls = {}
                        return text
                    end
                    function Noting(name)
                        return function(...)
                            local shown = {}
                            for i, value in ipairs {...} do
                                shown[i] = (type(value) == "userdata" or type(value) == "table") and "self" or tostring(value)
                            end
                            calls[#calls + 1] = name .. "(" .. table.concat(shown, ",") .. ")"
                        end
                    end
                    for _, module in ipairs {"EnterGame", "Player", "Guild", "Rpc", "UICtrlManager", "MessagePush"} do
                        _G[module] = setmetatable({}, {__index = function(_, name) return Noting(module .. "." .. name) end})
                    end)lua"}};
    }
};

}  // namespace rivod::test
