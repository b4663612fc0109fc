/*
 * Holds back clicks that follow too soon on the last one, and recycles the records behind click
 * bindings. Plain clicks share one client-wide time stamp, while toggles compare against a stamp
 * in their own record. Get lends a record out, and its shared_ptr deleter, Release, brings it
 * back.
 */
#include "framework/panel/delay_lua_fun.h"

#include "engine/core/runtime.h"
#include "engine/core/time.h"

namespace rivod {
namespace {

struct ClickClock {
    float lastClick = 0;
};

// Owns only the idle records; one in use belongs to its shared_ptr.
struct RecordPool {
    std::vector<std::unique_ptr<DelayLuaFun>> free;
};

}  // namespace

void DelayLuaFun::SetNow() {
    engine::Service<ClickClock>().lastClick = engine::Time::Now();
}

void DelayLuaFun::ClearTime() {
    engine::Service<ClickClock>().lastClick = 0;
}

bool DelayLuaFun::IsInCountDown() {
    return engine::Time::Now() - engine::Service<ClickClock>().lastClick < Interval;
}

std::shared_ptr<DelayLuaFun> DelayLuaFun::Get() {
    auto& free = engine::Service<RecordPool>().free;
    if (free.empty()) free.push_back(std::make_unique<DelayLuaFun>());
    DelayLuaFun* record = free.back().release();
    free.pop_back();
    return {record, Release};
}

void DelayLuaFun::Release(DelayLuaFun* record) {
    std::unique_ptr<DelayLuaFun> owned(record);
    // Dropped before pooling, so an idle record keeps no script function referenced.
    owned->Func.Release();
    owned->EnableDelay = true;
    // When the pool service no longer exists, `owned` deletes the record instead.
    if (auto* pool = engine::FindService<RecordPool>()) pool->free.push_back(std::move(owned));
}

void DelayLuaFun::Invoke(std::span<const script::Variant> arguments) {
    if (!CanInvoke()) return;
    if (Func) Func.CallList(arguments);
    // A record with EnableDelay off still opens the window for the others.
    SetNow();
}

bool DelayLuaFun::CanInvokeToggle() const {
    return !EnableDelay || engine::Time::Now() - m_prevToggleTime > Interval;
}

bool DelayLuaFun::InvokeToggle(std::span<const script::Variant> arguments) {
    if (!CanInvokeToggle()) return false;
    if (Func) Func.CallList(arguments);
    m_prevToggleTime = engine::Time::Now();
    return true;
}

}  // namespace rivod
