#pragma once

#include "engine/core/component.h"
#include "script/script_state.h"

namespace rivod::script {

/// Raises the script events UpdateBeat, LateUpdateBeat and FixedUpdateBeat, and runs the machine's collection step.
/// While its machine runs, the scripts are also stopped as a whole once a frame when the process stays past its
/// memory ceiling, or when the client's watch of its own frames finds them held slow or the process held at the
/// ceiling: by a system of the runtime, which goes on whatever happens to the looper's object.
class ScriptLooper : public engine::Component {
public:
    /// The state must have been started. Once it is closed the looper does nothing.
    void SetState(ScriptState& state);

private:
    void OnFixedUpdate() override;
    void OnUpdate() override;
    void OnLateUpdate() override;

    /// Calls each listener of the beat as a call of its own. An error is logged and the listener stays; one that the
    /// time limit stopped is dropped.
    void Raise(const ScriptFunctionRef& listenersOf, std::string_view beat) const;

    ScriptFunctionRef m_fixedUpdate;
    ScriptFunctionRef m_update;
    ScriptFunctionRef m_lateUpdate;
    ScriptFunctionRef m_callListener;
    ScriptFunctionRef m_dropListener;
};

/// Gives scripts the globals StartCoroutine, StopCoroutine, WaitForSeconds, WaitForFixedUpdate, WaitForEndOfFrame and
/// Yield. The waits are routines of `host`.
void RegisterWaitFunctions(ScriptState& state, engine::Handle<engine::Component> host);

}  // namespace rivod::script
