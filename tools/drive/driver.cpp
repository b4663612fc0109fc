#include "driver.h"

#include <malloc.h>
#include <lua.hpp>

#include <thread>

#include "base/files.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/graphics/text.h"
#include "engine/canvas/rect_geometry.h"
#include "engine/core/core.h"
#include "engine/input/input_queue.h"
#include "engine/physics/collider.h"
#include "engine/platform/device.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/texture.h"
#include "framework/lua/lua_manager.h"
#include "script/machine/machine.h"

namespace rivod::drive {
namespace {

constexpr std::chrono::duration<double> kFastFrame{1.0 / 60};
/// A frame whose own work took longer than this moves the clocks of the next by what it took, as the shipped client's
/// clock would, so that the client's watch of its own frames sees a hang as it is. What the scenario does between
/// frames is not the client's.
constexpr std::chrono::duration<double> kHungFrame{1.0};

}  // namespace

Driver::Driver(const app::Options& options, bool fast)
    : m_listener([this](base::LogLevel level, std::string_view text) {
          const std::lock_guard lock(m_logMutex);
          m_log.emplace_back(level, text);
      }),
      m_host(options, app::Host::Display::OffScreen),
      m_fast(fast) {
    m_host.SetDrawOnDemand(fast);
    if (!fast) m_host.FollowSystemClock();
}

void Driver::RunFrame() {
    if (!m_fast) return m_host.RunFrame();
    const auto start = std::chrono::steady_clock::now();
    m_host.Step(m_lastFrame > kHungFrame ? m_lastFrame.count() : kFastFrame.count());
    m_lastFrame = std::chrono::steady_clock::now() - start;
    // Whatever is being waited for may well finish early, and then the rest of the frame needn't be sat out.
    while (engine::BusyToken::Count() > 0 && std::chrono::steady_clock::now() < start + kFastFrame) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void Driver::Settle() {
    while (!engine::Service<engine::InputQueue>().IsIdle() && !engine::Runtime::Current().IsPaused()) RunFrame();
}

std::vector<script::Variant> Driver::Evaluate(std::string_view chunk) {
    const auto lua = HostFramework::LuaManager::Current();
    const auto state = lua ? lua->State() : nullptr;
    if (!state) throw base::Error("the game's scripts are not running, so this can't be: {0}", chunk);
    return state->DoString(chunk, "eval");
}

void Driver::CollectScriptGarbage() {
    const auto lua = HostFramework::LuaManager::Current();
    const auto state = lua ? lua->State() : nullptr;
    if (!state) throw base::Error("the game's scripts are not running, so there is no garbage of theirs to collect");
    const script::Machine::Scope scope(state->GetMachine());
    lua_gc(scope.Lua(), LUA_GCCOLLECT, 0);
}

engine::Vector2 Driver::PointOf(std::string_view path) {
    const auto object = engine::SceneObject::Find(path);
    if (!object) throw base::Error("there is no active object {0}", path);
    engine::Vector3 middle = object->GetTransform()->Position();
    if (const auto rect = object->GetComponent<engine::RectTransform>()) {
        middle = rect->TransformPoint(rect->LocalRect().Center().XYZ());
    } else if (const auto collider = object->GetComponentInChildren<engine::Collider>()) {
        middle = collider->WorldBounds().center;
    }
    const auto canvas = engine::Canvas::Of(*object);
    return engine::WorldPointToScreenPoint(middle, canvas ? canvas->EventCamera() : engine::Camera::Main());
}

std::vector<std::string> Driver::VisibleTexts() {
    std::vector<std::string> texts;
    for (const auto text : engine::SceneObject::FindAllOfType<engine::Text>()) {
        const bool shown = text->IsActiveAndEnabled() && engine::Canvas::Of(*text->Object());
        if (shown && !text->GetText().empty()) texts.push_back(text->GetText());
    }
    return texts;
}

void Driver::SaveScreenshot(const std::filesystem::path& file) {
    base::WriteFileAtomically(std::filesystem::absolute(file), engine::Graphics::CaptureScreen()->EncodePng());
}

std::vector<std::string> Driver::Log(base::LogLevel least) const {
    const std::lock_guard lock(m_logMutex);
    std::vector<std::string> lines;
    for (const auto& [level, text] : m_log) {
        if (level >= least) lines.push_back(text);
    }
    return lines;
}

std::size_t Driver::HeapInUse() const {
    engine::Device::ReturnFreeMemory();
    const std::lock_guard lock(m_logMutex);
    const auto inUse = static_cast<std::size_t>(engine::Device::MeasureMemory().heapUsedBytes);
    // A block in use counts its usable size and the size word before it.
    const auto blockOf = [](const void* start) {
        return malloc_usable_size(const_cast<void*>(start)) + sizeof(std::size_t);
    };
    std::size_t record = m_log.capacity() == 0 ? 0 : blockOf(m_log.data());
    // A short line lives inside its string, a longer one in a block of its own.
    const std::size_t inside = std::string().capacity();
    for (const auto& [level, text] : m_log) {
        if (text.capacity() > inside) record += blockOf(text.data());
    }
    return inUse - std::min(record, inUse);
}

}  // namespace rivod::drive
