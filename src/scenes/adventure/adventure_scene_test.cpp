/*
 * Runs the adventure level's script functions from a test scene. Each frame waits for the game
 * manager, enters the area once, reads the keys and draws the buttons. The buttons work through
 * ActorIndex, which they move and SeekActorID then corrects to a usable row, before ShowActor
 * hands that row's id to the script module.
 */
#include "scenes/adventure/adventure_scene_test.h"

#include <algorithm>

#include "engine/canvas/controls/immediate_gui.h"
#include "engine/input/input.h"
#include "framework/config/config_table.h"
#include "framework/config/json_manager.h"
#include "framework/facade/facade.h"
#include "framework/facade/names.h"
#include "framework/game/game_manager.h"
#include "framework/helpers/util.h"
#include "resources/resource_manager.h"

namespace rivod {

using namespace engine;
using namespace HostFramework;

namespace {

constexpr std::string_view kModule = "GL_AdventureLevelCtrl";

}  // namespace

RIVOD_COMPONENT(AdventureSceneTest, "AdventureSceneTest");

void AdventureSceneTest::Describe(Fields<AdventureSceneTest>& fields) {
    using Test = AdventureSceneTest;
    fields.Add("areaId", &Test::AreaID)
        .Add("cloneId", &Test::CloneID)
        .Add("actorIdMin", &Test::ActorIDMin)
        .Add("actorIdMax", &Test::ActorIDMax)
        .Add("actorIndex", &Test::ActorIndex)
        .Add("bossShow", &Test::BossShow)
        .Add("yOffset", &Test::YOffset)
        .Add("needMask", &Test::NeedMask)
        .Add("modelMove", &Test::ModelMove);
}

/// A running client has its game manager already, and starting that again would load and run every script anew.
void AdventureSceneTest::OnCreate() {
    auto& facade = AppFacade::Instance();
    if (!facade.GetManager<GameManager>(ManagerName::Game)) facade.AddManager<GameManager>(ManagerName::Game)->Init();
}

void AdventureSceneTest::OnUpdate() {
    if (GameManager::IsInitialized()) {
        // The exchange returns the old flag and sets it, so the area is entered in the first frame
        // after initialization and not again.
        if (!std::exchange(m_InitOk, true)) Util::CallMethod(kModule, "AdventureEnter", nullptr, AreaID, CloneID);
        ReadKeys();
    }
    // Drawn even before the game is initialized; until then ShowActor returns without calling the
    // scripts.
    DrawButtons();
}

void AdventureSceneTest::ReadKeys() {
    for (const int scene : {1, 2, 3}) {
        // Counts up from Keypad0, so scene 2 is on Keypad2.
        if (Input::GetKeyDown(KeyAfter(KeyCode::Keypad0, scene))) {
            Util::CallMethod(kModule, "ChangeScene", nullptr, scene);
        }
    }
    if (Input::GetKeyDown(KeyCode::Keypad4)) Util::CallMethod(kModule, "Test");
    if (Input::GetKeyDown(KeyCode::Keypad5)) Util::CallMethod(kModule, "Test2");
}

void AdventureSceneTest::DrawButtons() {
    if (ImmediateGui::Button({100, 60, 200, 80}, "PlayBossShow")) ShowActor();
    if (ImmediateGui::Button({100, 160, 200, 80}, "Pre")) {
        ActorIndex = std::max(ActorIndex - 1, 0);
        ShowActor();
    }
    if (ImmediateGui::Button({300, 160, 200, 80}, "Next")) {
        // Needs no upper limit here, because SeekActorID clamps the index to the table.
        ++ActorIndex;
        ShowActor();
    }
}

void AdventureSceneTest::ShowActor() {
    if (!GameManager::IsInitialized()) return;
    const int actorId = SeekActorID();
    if (BossShow) {
        Util::CallMethod(kModule, "DebugShowBossShow", actorId, YOffset, NeedMask);
    } else {
        Util::CallMethod(kModule, "DebugLoadNode", actorId, ModelMove);
    }
}

// Expects rows in ascending order of id. With ids 50, 101, 102, 20000 and the default limits,
// index 0 moves up to 101 and index 3 moves back to 102.
int AdventureSceneTest::SeekActorID() {
    // The table is loaded on first use and kept. After a failed load the field stays empty, so the
    // next call tries again.
    if (!m_units) {
        const auto text = ResourceManager::LoadMultiVersionConfigBytes("normal/Unit");
        if (text && !text->empty()) m_units = JsonManager::Parse2Table(*text);
    }
    // An empty table would make the last index -1 and give the clamp below a reversed range.
    if (!m_units || m_units->Count() == 0) return 0;

    const int last = m_units->Count() - 1;
    const auto id = [this] { return m_units->GetId(ActorIndex); };
    ActorIndex = std::clamp(ActorIndex, 0, last);
    while (ActorIndex < last && id() < ActorIDMin) ++ActorIndex;
    const auto isInRange = [&] { return id() >= ActorIDMin && id() < ActorIDMax; };
    while (ActorIndex > 0 && !isInRange()) --ActorIndex;
    // The downward search also ends at row 0 when nothing matched, so the row is tested once more.
    return isInRange() ? id() : 0;
}

}  // namespace rivod
