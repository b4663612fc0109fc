#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/platform/settings.h"
#include "support/captured_log.h"
#include "support/temp_folder.h"

namespace rivod::test {

/// A fresh engine for each test, on a clock that moves only when the test says so.
class EngineTest : public testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60;

    EngineTest() {
        engine::CurrentSettings().dataFolder = m_dataFolder.Path();
        engine::CurrentSettings().keyring = false;
    }

    void Frames(int count = 1, double seconds = kFrame) {
        for (int i = 0; i < count; ++i) m_runtime.Step(seconds);
    }

    void RunFor(double seconds) { Frames(static_cast<int>(std::lround(seconds / kFrame))); }

    /// Runs frames until `done` holds or `limit` seconds have passed on the engine's clock, which keeps to real time
    /// while sockets or workers are busy.
    [[nodiscard]] bool RunUntil(const std::function<bool()>& done, double limit = 30) {
        for (double passed = 0; passed < limit;) {
            if (done()) return true;
            const bool busy = engine::BusyToken::Count() > 0;
            const double step = busy ? 0.001 : kFrame;
            if (busy) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            m_runtime.Step(step);
            passed += step;
        }
        return done();
    }

    /// A new root with one T on it.
    template <class T>
    engine::Handle<T> Make(std::string name = "Object") {
        return engine::SceneObject::Create(std::move(name))->AddComponent<T>();
    }

    TempFolder m_dataFolder;
    CapturedLog m_log;
    engine::Runtime m_runtime;
};

}  // namespace rivod::test
