/*
 * Wires the launch floor into the floors below it, and fills its own port for entering the game
 * with a class that puts Main on the given object.
 */
#include "app/start_up.h"
#include "app/wiring/wiring.h"
#include "engine/core/core.h"
#include "engine/core/port.h"
#include "launch/ports.h"
#include "launch/wiring.h"

namespace rivod::app {
namespace {

class Entry final : public GameEntry {
    void AddMain(engine::Handle<engine::SceneObject> gameManager) override { gameManager->AddComponent<Main>(); }
};

}  // namespace

void WireLaunch() {
    WireLaunchIntoLowerFloors();
    engine::Port<GameEntry>::Wire(std::make_unique<Entry>());
}

}  // namespace rivod::app
