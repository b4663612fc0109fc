/*
 * Runs a Lua file in an interpreter apart from the game's and binds the functions of `drive` to
 * Driver and the engine's services. Each call enters through Bound, which takes the driver from
 * the closure's upvalue, runs the binding and turns a C++ exception into a Lua error. `frames`,
 * `wait`, `tap`, `key` and `type` can run frames; the other bindings act between frames, on the
 * state that the last one left. A script error that the scenario doesn't catch reaches the
 * protected call in RunScenario and leaves it as a C++ exception again.
 */
#include "scenario.h"

#include <lua.hpp>

#include <chrono>

#include "base/sanitizers.h"
#include "driver.h"
#include "engine/audio/audio_listener.h"
#include "engine/core/core.h"
#include "engine/input/input_queue.h"
#include "engine/platform/device.h"
#include "engine/platform/screen.h"
#include "engine/render/graphics.h"
#include "engine/render/quality.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"
#include "engine/tween/tweenable.h"

namespace rivod::drive {
namespace {

// Counted by engine::Time::Realtime(), not by the steady clock that Frames measures with.
constexpr double kDefaultWaitSeconds = 30;

engine::InputQueue& Input() {
    return engine::Service<engine::InputQueue>();
}

// Takes two arguments, at index and index + 1, and raises a Lua error when either is no number.
engine::Vector2 PointAt(lua_State* lua, int index) {
    return {static_cast<float>(luaL_checknumber(lua, index)), static_cast<float>(luaL_checknumber(lua, index + 1))};
}

// The view points into Lua's own string, so it holds only while that value stays on the stack. The
// size comes from Lua, so zero bytes inside the text are kept.
std::string_view TextAt(lua_State* lua, int index) {
    std::size_t size = 0;
    const char* text = luaL_checklstring(lua, index, &size);
    return {text, size};
}

// Lua's lists start at 1, so texts[0] lands at index 1. An empty vector gives an empty table, not
// nil.
int PushList(lua_State* lua, const std::vector<std::string>& texts) {
    lua_newtable(lua);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        lua_pushlstring(lua, texts[i].data(), texts[i].size());
        lua_rawseti(lua, -2, static_cast<int>(i) + 1);
    }
    return 1;
}

/// Gives the longest of the frames in seconds of real time.
int Frames(lua_State* lua, Driver& driver) {
    // Stays zero when the count is 0 or negative, as no frame is run then.
    std::chrono::steady_clock::duration longest{};
    for (lua_Integer left = luaL_optinteger(lua, 1, 1); left > 0; --left) {
        const auto start = std::chrono::steady_clock::now();
        driver.RunFrame();
        longest = std::max(longest, std::chrono::steady_clock::now() - start);
    }
    lua_pushnumber(lua, std::chrono::duration<double>(longest).count());
    return 1;
}

int Quitting(lua_State* lua, Driver&) {
    lua_pushboolean(lua, engine::Runtime::Current().QuitRequested());
    return 1;
}

// The condition is asked before the first frame, so one that already holds costs no frame. It is
// also asked after each frame and before the limit is looked at, so a last frame that fulfils it
// still counts. A wait of 0 seconds asks once and then fails.
int Wait(lua_State* lua, Driver& driver) {
    luaL_checktype(lua, 1, LUA_TFUNCTION);
    const double seconds = luaL_optnumber(lua, 2, kDefaultWaitSeconds);
    for (const double limit = engine::Time::Realtime() + seconds;; driver.RunFrame()) {
        // Drops the last answer and the limit, so that the stack doesn't grow with each round. The
        // call uses up the copy of the function, and the original stays at index 1 for the next.
        lua_settop(lua, 1);
        lua_pushvalue(lua, 1);
        lua_call(lua, 0, 1);
        // The scenario gets the condition's own value, not just true, so a wait can also fetch
        // what it waited for.
        if (lua_toboolean(lua, -1)) return 1;
        // Negated so that a limit that is not a number ends the wait too, instead of letting it
        // run for ever.
        if (!(engine::Time::Realtime() < limit)) throw base::Error("the wait was not over after {0} s", seconds);
    }
}

// The two machines share no values, so each result is made anew in the scenario's. What is no
// boolean, number or string arrives as nil, which keeps the later results in their places: a
// number, a table and a string come back as the number, nil and the string.
int Eval(lua_State* lua, Driver&) {
    const std::vector<script::Variant> results = Driver::Evaluate(TextAt(lua, 1));
    // Lua promises a C function only 20 free slots, and a chunk may return more values than that.
    luaL_checkstack(lua, static_cast<int>(results.size()), "too many results");
    for (const script::Variant& result : results) {
        // Tests whether there is a boolean, not whether it is true, so false comes through as
        // false.
        if (const auto flag = result.AsBoolean()) {
            lua_pushboolean(lua, *flag);
        } else if (const auto number = result.AsNumber()) {
            lua_pushnumber(lua, *number);
        } else if (const std::string* text = result.AsString()) {
            lua_pushlstring(lua, text->data(), text->size());
        } else {
            lua_pushnil(lua);
        }
    }
    return static_cast<int>(results.size());
}

int Collect(lua_State*, Driver&) {
    Driver::CollectScriptGarbage();
    return 0;
}

// Takes either an object's path or x and y. The type is compared exactly because lua_isstring also
// accepts numbers, and tap(100, 200) would then look for an object called "100".
int Tap(lua_State* lua, Driver& driver) {
    Input().Tap(lua_type(lua, 1) == LUA_TSTRING ? Driver::PointOf(TextAt(lua, 1)) : PointAt(lua, 1));
    driver.Settle();
    return 0;
}

// The option's place in kPhases picks the function in kCalls, so both lists must keep the same
// order: "move" is 1 and gives TouchMove. Unlike Tap this doesn't settle, so the scenario chooses
// how many frames pass between the steps of a gesture.
int Touch(lua_State* lua, Driver&) {
    static constexpr const char* kPhases[] = {"down", "move", "up", nullptr};
    static constexpr std::array kCalls{&engine::InputQueue::TouchDown, &engine::InputQueue::TouchMove,
                                       &engine::InputQueue::TouchUp};
    (Input().*kCalls[luaL_checkoption(lua, 2, nullptr, kPhases)])(luaL_checkinteger(lua, 1), PointAt(lua, 3));
    return 0;
}

int Key(lua_State* lua, Driver& driver) {
    Input().PressKey(TextAt(lua, 1));
    driver.Settle();
    return 0;
}

int Type(lua_State* lua, Driver& driver) {
    Input().Type(TextAt(lua, 1));
    driver.Settle();
    return 0;
}

int Exists(lua_State* lua, Driver&) {
    lua_pushboolean(lua, static_cast<bool>(engine::SceneObject::Find(TextAt(lua, 1))));
    return 1;
}

int Point(lua_State* lua, Driver&) {
    const engine::Vector2 point = Driver::PointOf(TextAt(lua, 1));
    lua_pushnumber(lua, point.x);
    lua_pushnumber(lua, point.y);
    return 2;
}

int Texts(lua_State* lua, Driver&) {
    return PushList(lua, Driver::VisibleTexts());
}

int Log(lua_State* lua, Driver& driver) {
    return PushList(lua, driver.Log(base::LogLevel::Info));
}

int Errors(lua_State* lua, Driver& driver) {
    return PushList(lua, driver.Log(base::LogLevel::Error));
}

int Objects(lua_State* lua, Driver&) {
    lua_pushinteger(lua, engine::Entity::LiveCount());
    return 1;
}

int Heap(lua_State* lua, Driver& driver) {
    lua_pushnumber(lua, static_cast<lua_Number>(driver.HeapInUse()));
    return 1;
}

/// Whether the client runs under a sanitizer, whose shadow memory and quarantine no bound of the shipped client's
/// memory holds. clang links its runtime in, so no library of the process says so.
int Sanitized(lua_State* lua, Driver&) {
#if defined(RIVOD_ADDRESS_SANITIZER) || defined(RIVOD_THREAD_SANITIZER)
    lua_pushboolean(lua, 1);
#else
    lua_pushboolean(lua, 0);
#endif
    return 1;
}

int Screenshot(lua_State* lua, Driver&) {
    Driver::SaveScreenshot(TextAt(lua, 1));
    return 0;
}

/// The colour of the screen's pixel at (x, y), from the lower left, as its red, green, blue and alpha from 0 to 255.
int Pixel(lua_State* lua, Driver&) {
    // Each call captures the whole screen again, so two pixels read with a frame between them may
    // come from different pictures.
    const auto screen = engine::Graphics::CaptureScreen();
    const auto x = static_cast<int>(luaL_checkinteger(lua, 1)), y = static_cast<int>(luaL_checkinteger(lua, 2));
    if (x < 0 || y < 0 || x >= screen->Width() || y >= screen->Height()) {
        throw base::Error("({0}, {1}) lies off the screen of {2} x {3}", x, y, screen->Width(), screen->Height());
    }
    const engine::Color32 colour = screen->Pixel(x, y);
    for (const std::uint8_t channel : {colour.r, colour.g, colour.b, colour.a}) lua_pushinteger(lua, channel);
    return 4;
}

/// The settings of the engine that the game's scripts can change, by name; for each further argument, whether the
/// shaders' global properties hold one of that name, under `globals`.
int Settings(lua_State* lua, Driver&) {
    // Counted before anything is pushed, so the arguments keep the indices 1 to names below the
    // tables.
    const int names = lua_gettop(lua);
    const std::pair<const char*, double> settings[] = {
        {"timeScale", engine::Time::Scale()},
        {"targetFrameRate", engine::Time::TargetFrameRate()},
        {"screenWidth", engine::Screen::Width()},
        {"screenHeight", engine::Screen::Height()},
        {"sleepTimeout", engine::Device::SleepTimeout()},
        {"antiAliasing", engine::Quality::AntiAliasing()},
        {"textureLimit", engine::Quality::TextureLimit()},
        {"maximumShaderLod", engine::Quality::MaximumShaderLod()},
        {"listenerVolume", engine::AudioListener::Volume()},
        {"defaultEase", static_cast<double>(engine::Tweenable::DefaultEase())},
    };
    lua_newtable(lua);
    for (const auto& [name, value] : settings) {
        lua_pushnumber(lua, value);
        lua_setfield(lua, -2, name);
    }
    // This second table lies on top of the first while it is filled; setting "globals" then pops
    // it into the first, which is left as the result.
    lua_newtable(lua);
    for (int i = 1; i <= names; ++i) {
        // TextAt has to come first: it raises an error for what is no text and turns a number into
        // a string in place, so lua_tostring below gives a name.
        lua_pushboolean(lua, engine::Shader::Globals().HasProperty(TextAt(lua, i)));
        lua_setfield(lua, -2, lua_tostring(lua, i));
    }
    lua_setfield(lua, -2, "globals");
    return 1;
}

// Without an argument this resumes, since a missing value counts as false. While the runtime is
// paused Settle runs no frames, so a tap or a key then returns without waiting for its effect.
int Pause(lua_State* lua, Driver&) {
    engine::Runtime::Current().SetPaused(lua_toboolean(lua, 1));
    return 0;
}

int Skip(lua_State* lua, Driver&) {
    engine::Time::Skip(luaL_checknumber(lua, 1));
    return 0;
}

// Lua takes only plain function pointers, so each binding gets an instance of its own, and the
// driver comes from the upvalue that RunScenario attached.
template <int (*Call)(lua_State*, Driver&)>
int Bound(lua_State* lua) {
    try {
        return Call(lua, *static_cast<Driver*>(lua_touserdata(lua, lua_upvalueindex(1))));
    } catch (const std::exception& error) {
        // Level 1 is the function that called the binding, so the message starts with the
        // scenario's file and line.
        luaL_where(lua, 1);
        lua_pushstring(lua, error.what());
        lua_concat(lua, 2);
    }
    // Raised after the catch block, because lua_error may leave by a long jump, which would skip
    // the destruction of the caught exception.
    return lua_error(lua);
}

constexpr luaL_Reg kCalls[] = {
    {"frames", Bound<Frames>},     {"wait", Bound<Wait>},       {"eval", Bound<Eval>},
    {"tap", Bound<Tap>},           {"touch", Bound<Touch>},     {"key", Bound<Key>},
    {"type", Bound<Type>},         {"exists", Bound<Exists>},   {"point", Bound<Point>},
    {"texts", Bound<Texts>},       {"log", Bound<Log>},         {"errors", Bound<Errors>},
    {"objects", Bound<Objects>},   {"heap", Bound<Heap>},       {"screenshot", Bound<Screenshot>},
    {"pause", Bound<Pause>},       {"skip", Bound<Skip>},       {"sanitized", Bound<Sanitized>},
    {"quitting", Bound<Quitting>}, {"collect", Bound<Collect>}, {"pixel", Bound<Pixel>},
    {"settings", Bound<Settings>}, {nullptr, nullptr}};

// Lua runs this at the point of the error, before the stack is unwound; after the protected call
// there would be nothing left to trace. Level 1 leaves this handler itself out.
int AddTraceback(lua_State* lua) {
    luaL_traceback(lua, lua, lua_isstring(lua, 1) ? lua_tostring(lua, 1) : "an error without a message", 1);
    return 1;
}

}  // namespace

void RunScenario(Driver& driver, const std::filesystem::path& file) {
    const std::unique_ptr<lua_State, decltype(&lua_close)> machine(luaL_newstate(), &lua_close);
    lua_State* lua = machine.get();
    luaL_openlibs(lua);

    lua_newtable(lua);
    // luaL_setfuncs copies this pointer into each closure and pops it. Lua doesn't own the driver,
    // which the caller keeps alive beyond the machine.
    lua_pushlightuserdata(lua, &driver);
    luaL_setfuncs(lua, kCalls, 1);
    lua_setglobal(lua, "drive");

    lua_getglobal(lua, "package");
    // Replaces the search path instead of adding to it, so Lua modules installed on the system
    // aren't found. With a scenario in /a, require "b.c" loads /a/b/c.lua.
    lua_pushstring(lua, (std::filesystem::absolute(file).parent_path() / "?.lua").c_str());
    lua_setfield(lua, -2, "path");

    lua_pushcfunction(lua, &AddTraceback);
    // The handler was pushed before the chunk, so it lies at -2 when the call is made. Either
    // failure leaves its message on top; one from loading, such as a syntax error, has no
    // traceback.
    if (luaL_loadfile(lua, file.c_str()) != 0 || lua_pcall(lua, 0, 0, -2) != 0)
        throw base::Error(lua_tostring(lua, -1));
}

}  // namespace rivod::drive
