#pragma once

#include "engine/audio/audio_clip.h"
#include "framework/audio/audio_manager.h"
#include "framework/game/game_manager.h"
#include "framework/lua/lua_manager.h"
#include "framework/ports.h"
#include "support/engine_test.h"

namespace rivod::test {

/// Content that a test gives by name, in place of bundles.
class MemoryContent final : public GameContent {
public:
    using Clip = std::shared_ptr<engine::AudioClip>;

    std::optional<std::string> LoadLuaFile(const std::string& name) override {
        return Find(scripts, name.ends_with(".lua") ? name.substr(0, name.size() - 4) : name);
    }
    std::optional<std::string> LoadMultiVersionConfigBytes(const std::string& name) override {
        return Find(tables, name);
    }
    std::optional<std::string> LoadMultiLngConfigBytes(const std::string& name) override { return Find(tables, name); }
    std::optional<std::string> SavedLanguageName() override { return savedLanguage; }

    engine::Handle<engine::SceneObject> LoadTemplate(const std::string& name, const std::string&) override {
        if (templates[name]) ++references[name];
        return templates[name];
    }
    void ReleaseTemplate(const std::string& name, const std::string&) override { --references[name]; }

    Clip LoadSE(const std::string& name) override { return clips[name]; }
    void LoadBGM(const std::string& name, base::Action<Clip> onLoaded) override {
        ++references[name];
        musicLoads.push_back([this, name, onLoaded] { onLoaded(clips[name]); });
    }
    void ReleaseBGM(const std::string& name) override { --references[name]; }

    /// Without their extension.
    std::map<std::string, std::string> scripts{
        {"Main", "function Main() end"}, {"PreLoad", ""}, {"Base/Game_C", ""}, {"Base/EventManager", ""}};
    std::map<std::string, std::string> tables{{"normal/BadWords", R"({"id": [], "string": []})"}};
    std::map<std::string, engine::Handle<engine::SceneObject>> templates;
    std::map<std::string, Clip> clips;
    std::optional<std::string> savedLanguage;
    /// A music load ends when the test calls its entry.
    std::vector<std::function<void()>> musicLoads;
    /// Loads less releases, by name.
    std::map<std::string, int> references;

private:
    static std::optional<std::string> Find(const std::map<std::string, std::string>& texts, const std::string& name) {
        return texts.contains(name) ? std::optional(texts.at(name)) : std::nullopt;
    }
};

/// The object "GameManager" with the Lua, game and sound managers. Provide further modules before calling it, with
/// GameManager::ProvideModule; add further managers afterwards, with AppFacade::Instance().AddManager.
inline engine::Handle<HostFramework::GameManager> StartManagers() {
    using namespace HostFramework;
    engine::KeepAcrossLoads(engine::SceneObject::Create("GameManager"));
    AppFacade::Instance().AddManager<LuaManager>(ManagerName::Lua);
    const auto game = AppFacade::Instance().AddManager<GameManager>(ManagerName::Game);
    AppFacade::Instance().AddManager<AudioManager>(ManagerName::AudioMgr);
    return game;
}

/// A game with its managers, modules and a Lua machine. Call StartGame once the modules are provided. The content is
/// m_content, unless StartResources has put real bundles in its place (which then need a "bundles/lua/Main.lua").
/// The host's classes are bound only when the test wires ScriptBindings; callbacks and globals work without.
class GameTest : public EngineTest {
protected:
    GameTest() {
        auto content = std::make_unique<MemoryContent>();
        m_content = content.get();
        engine::Port<GameContent>::Wire(std::move(content));
    }

    void StartGame() {
        m_game = StartManagers();
        HostFramework::LuaManager::Current()->InitStart();
        Frames();
    }

    static ScriptState& State() { return base::Require(HostFramework::LuaManager::Current()->State()); }

    /// A script error fails the test.
    static void Lua(std::string_view chunk) {
        try {
            HostFramework::LuaManager::Current()->DoString(chunk);
        } catch (const base::Error& error) {
            ADD_FAILURE() << error.what();
        }
    }

    /// `Eval("function() ... end").AsFunction()` makes a callback.
    static script::Variant Eval(std::string_view expression) {
        const std::vector<script::Variant> results = State().DoString("return " + std::string(expression));
        return results.empty() ? script::Variant() : results.front();
    }

    static void SetGlobal(std::string_view name, const script::Variant& value) { State().Globals().Set(name, value); }

    /// Gone once another GameContent is wired.
    MemoryContent* m_content;
    engine::Handle<HostFramework::GameManager> m_game;
};

}  // namespace rivod::test
