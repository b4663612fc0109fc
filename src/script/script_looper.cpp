#include "script/script_looper.h"

#include <lua.hpp>

#include "base/log.h"
#include "engine/core/core.h"
#include "engine/core/frame_watch.h"
#include "engine/core/process_memory.h"
#include "script/held_routine.h"
#include "script/machine/machine.h"

namespace rivod::script {
namespace {

constexpr std::string_view kWaitsModule =
#include "lua/waits.h"
    ;

template <class Wait>
engine::Routine ResumeAfter(Wait wait, ScriptFunctionRef resume) {
    co_await wait;
    resume.CallIfSet();
}

/// The coroutine has to yield before it is resumed, so even what is done already takes a frame.
template <class Wait>
engine::Routine ResumeAfterFrameAnd(Wait wait, ScriptFunctionRef resume) {
    co_await engine::NextFrame{};
    co_await wait;
    resume.CallIfSet();
}

engine::Routine WaitFor(Stack& stack, std::string_view kind, int subject, const ScriptFunctionRef& resume) {
    if (kind == "seconds") return ResumeAfter(engine::Seconds{Convert<float>::Read(stack, subject)}, resume);
    if (kind == "physics step") return ResumeAfter(engine::PhysicsStep{}, resume);
    if (kind == "end of frame") return ResumeAfter(engine::EndOfFrame{}, resume);
    if (stack.IsObject(subject, typeid(engine::Operation))) {
        return ResumeAfterFrameAnd(Convert<std::shared_ptr<engine::Operation>>::Read(stack, subject), resume);
    }
    if (stack.IsObject(subject, typeid(engine::RoutineId))) {
        return ResumeAfterFrameAnd(Convert<engine::RoutineId>::Read(stack, subject), resume);
    }
    if (stack.IsObject(subject, typeid(HeldRoutine))) {
        return ResumeAfterFrameAnd(Convert<HeldRoutine>::Read(stack, subject).Start(), resume);
    }
    return ResumeAfter(engine::NextFrame{}, resume);
}

/// (host, kind, subject, resume) gives a routine id.
int StartWait(Stack& stack) {
    engine::Component& host = Convert<engine::Component>::Read(stack, 1);
    const auto resume = Convert<ScriptFunctionRef>::Read(stack, 4);
    Convert<engine::RoutineId>::Push(stack, host.StartRoutine(WaitFor(stack, stack.ReadString(2), 3, resume)));
    return 1;
}

/// (host, routine id)
int StopWait(Stack& stack) {
    auto* host = Convert<engine::Component*>::Read(stack, 1);
    if (host) host->StopRoutine(Convert<engine::RoutineId>::Read(stack, 2));
    return 0;
}

/// Stops the scripts of the machine that the latest looper serves as a whole, once a frame, when the process stays
/// past its memory ceiling, or when the client's watch of its own frames finds them held slow or the process held at
/// the ceiling. A system of the runtime's own, before the frame's updates, so that no object that the scripts switch
/// off or destroy takes it along.
class MachineWatch {
public:
    MachineWatch() {
        engine::Runtime::Current().AddSystem(engine::Phase::Completions, [this] { Look(); });
    }

    /// `any` is a reference into the machine to watch.
    void Watch(ScriptFunctionRef any) {
        m_machine = std::move(any);
        m_watch.Restart();
    }

private:
    void Look() {
        const RefSlot* slot = m_machine.Slot();
        if (!slot || !slot->machine) return;
        Machine& machine = *slot->machine;
        const ScriptLimits& limits = machine.limits.Get();
        m_watch.Set({.slowFrameSeconds = limits.slowFrameSeconds, .seconds = limits.slowSeconds});
        // The time limit answers for a frame whose call it stopped, up to the limit: what such a frame took beyond
        // it, as a host call that nothing interrupted, is the watch's.
        const bool timeStopped = machine.limits.TimeStopFrame() == engine::Time::FrameCount() - 1;
        engine::FrameWatch::Stop stuck = m_watch.Look(timeStopped ? limits.seconds : 0);
        // What holds the process past the memory ceiling may have been made anywhere: by a worker, in a frame, by a
        // script's call. The scripts are stopped as a whole if it stays there once their garbage is gone.
        const bool past = !engine::ProcessMemory::Fits(0);
        if (!past && !stuck) return;
        const Machine::Scope scope(machine);
        if (past) machine.limits.NotePastCeiling();
        if (stuck.ofMemory) {
            // Between calls, where the collection's finalizers change no host work under way.
            lua_gc(scope.Lua(), LUA_GCCOLLECT, 0);
            engine::ProcessMemory::GiveBack();
            if (!engine::FrameWatch::NearCeiling()) stuck = {};
        }
        if (stuck) machine.limits.NoteStuck(std::move(stuck.reason));
    }

    ScriptFunctionRef m_machine;
    engine::FrameWatch m_watch;
};

}  // namespace

void ScriptLooper::SetState(ScriptState& state) {
    Machine& machine = state.GetMachine();
    m_fixedUpdate = machine.Helper("FixedUpdate");
    m_update = machine.Helper("Update");
    m_lateUpdate = machine.Helper("LateUpdate");
    m_callListener = machine.Helper("CallListener");
    m_dropListener = machine.Helper("DropListener");
    engine::Service<MachineWatch>().Watch(m_update);
}

void ScriptLooper::Raise(const ScriptFunctionRef& listenersOf, std::string_view beat) const {
    if (!listenersOf) return;
    ScriptTableRef listeners;
    try {
        listeners = listenersOf.Call<ScriptTableRef>();
    } catch (const TimeLimitError& error) {
        if (error.Skipped()) return;
        throw;
    }
    // A listener may close the machine.
    for (int i = 1; m_callListener; ++i) {
        try {
            if (!m_callListener.Call<bool>(listeners, i)) return;
        } catch (const TimeLimitError& error) {
            // The frame's calls have used up the limit: the beat's other listeners wait for the next frame.
            if (error.Skipped()) return;
            base::LogError("the time limit stopped a listener of {0}, which is dropped: {1}", beat, error.what());
            // The call used up the frame's time, and the drop must still be made.
            const RefSlot* slot = m_dropListener.Slot();
            if (!slot) return;
            const Limits::Unskipped unskipped(slot->machine->limits);
            m_dropListener.CallIfSet(listeners, i);
        } catch (const base::Error& error) {
            base::LogError("{0}", error.what());
        }
    }
}

void ScriptLooper::OnFixedUpdate() {
    Raise(m_fixedUpdate, "FixedUpdateBeat");
}

void ScriptLooper::OnUpdate() {
    Raise(m_update, "UpdateBeat");
    if (const RefSlot* slot = m_update.Slot()) slot->machine->adapters.Collect();
}

void ScriptLooper::OnLateUpdate() {
    Raise(m_lateUpdate, "LateUpdateBeat");
}

void RegisterWaitFunctions(ScriptState& state, engine::Handle<engine::Component> host) {
    Machine& machine = state.GetMachine();
    const Machine::Scope scope(machine);
    Stack stack(machine, scope.Lua());
    Convert<engine::Handle<engine::Component>>::Push(stack, host);
    machine.SetHelper(scope.Lua(), "waitHost");
    machine.SetHelper("StartWait", StartWait);
    machine.SetHelper("StopWait", StopWait);
    machine.RunModule(kWaitsModule, "waits");
}

RIVOD_COMPONENT(ScriptLooper, "ScriptBridge.ScriptLooper");

}  // namespace rivod::script
