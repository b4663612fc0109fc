/*
 * Lets a developer step through units or tamers and replay one dialogue with each. OnCreate brings
 * up the game manager if none is running, and OnUpdate waits for it, draws three buttons and moves
 * the index of the current mode. Play then turns that index into an id by way of Search and hands
 * it to the dialogue script with the layout values.
 */
#include "battle/story/dialogue_stage.h"
#include "engine/canvas/controls/immediate_gui.h"
#include "engine/core/core.h"
#include "framework/config/game_tables.h"
#include "framework/facade/facade.h"
#include "framework/facade/names.h"
#include "framework/game/game_manager.h"
#include "framework/helpers/util.h"

namespace rivod {
namespace {

using engine::ImmediateGui;
using HostFramework::GameManager;

// Each value equals the sample count in its name, with 1 for None, and Play passes it on as a
// plain number.
enum class AntiAliasingEnum { None = 1, _2Samples = 2, _4Samples = 4, _8Samples = 8 };

// The parameter has no name because only its type matters: it selects this overload for the enum.
constexpr auto EnumNames(AntiAliasingEnum) {
    using enum AntiAliasingEnum;
    return engine::Names<AntiAliasingEnum>(
        {{"None", None}, {"_2Samples", _2Samples}, {"_4Samples", _4Samples}, {"_8Samples", _8Samples}});
}

/// For a developer's scene: previews a dialogue with each unit or tamer in turn.
class DialogueSceneTest : public engine::Component {
public:
    static void Describe(engine::Fields<DialogueSceneTest>& fields) {
        using Self = DialogueSceneTest;
        fields.Add("DialogueID", &Self::m_dialogueId)
            .Add("TamerMode", &Self::m_tamerMode)
            .Add("ActorIndex", &Self::m_actorIndex)
            .Add("TamerIndex", &Self::m_tamerIndex)
            .Add("ActorIDMin", &Self::m_idMin)
            .Add("ActorIDMax", &Self::m_idMax)
            .Add("ActorPos", &Self::m_actorPosition)
            .Add("ActorScale", &Self::m_actorScale)
            .Add("RawImageSize", &Self::m_imageSize)
            .Add("RawImageAnchoredPosition", &Self::m_imagePosition)
            .Add("RenderTextureSizeRatio", &Self::m_textureRatio)
            .Add("ModelPosToCamera", &Self::m_modelPosition)
            .Add("ModelRotate", &Self::m_modelRotation)
            .Add("antiAliasing", &Self::m_antiAliasing);
    }

private:
    void OnCreate() override {
        // The scene may also be opened from a game that is running.
        if (GameManager::IsInitialized()) return;
        AppFacade::Instance().AddManager<GameManager>(HostFramework::ManagerName::Game)->Init();
    }

    void OnUpdate() override {
        if (!GameManager::IsInitialized()) return;
        // The three results are stored before they are used, so each button is drawn in each
        // frame. Calls placed inside the condition below could be skipped by its short circuit.
        const bool reload = ImmediateGui::Button({100, 60, 200, 80}, "Reload");
        const bool previous = ImmediateGui::Button({100, 160, 200, 80}, "Pre");
        const bool next = ImmediateGui::Button({300, 160, 200, 80}, "Next");
        // A reference, so each mode keeps its own place when the mode is switched.
        int& index = m_tamerMode ? m_tamerIndex : m_actorIndex;
        // The buttons count as 0 or 1: Next takes 4 to 5, and Pre at 0 gives -1, which is raised
        // to 0.
        index = std::max(index + next - previous, 0);
        // The exchange stands first so that it runs in each frame; it starts the preview once
        // without a button.
        if (!std::exchange(m_played, true) || reload || previous || next) Play();
    }

    void Play() {
        // The mode leaves one of the two ids at 0, and the script gets both.
        const int actorId = m_tamerMode ? 0 : PickUnit();
        const int tamerId = m_tamerMode ? PickTamer() : 0;
        HostFramework::Util::CallMethod(kDialogueScript, "CustomPlayStage", m_dialogueId, actorId, m_actorPosition.x,
                                        m_actorPosition.y, m_actorScale, tamerId, m_imageSize, m_imagePosition,
                                        m_textureRatio, m_modelPosition, m_modelRotation,
                                        static_cast<int>(m_antiAliasing));
    }

    int PickUnit() {
        if (!m_units) m_units = LoadGameTable("normal/Unit");
        // With 50 units, index 50 becomes 49. The lower limit is applied last, so an empty table
        // gives 0 and not -1.
        m_actorIndex = std::max(std::min(m_actorIndex, m_units->Count() - 1), 0);
        return Search(*m_units, m_actorIndex);
    }

    int PickTamer() {
        if (!m_tamers) m_tamers = LoadGameTable("normal/Tamer");
        // The index is passed by reference, so the row that Search settles on is where the next
        // Pre or Next starts.
        const int id = Search(*m_tamers, m_tamerIndex);
        if (m_tamerIndex >= m_tamers->Count()) {
            base::LogError("LoadTamerCofig Error:_index {0} out of range({1})!", m_tamerIndex, m_tamers->Count());
        }
        return id;
    }

    /// Moves the index to the nearest row whose id is in the range; 0 when there is none.
    int Search(const ConfigTable& table, int& index) const {
        while (index < table.Count() && table.GetId(index) < m_idMin) ++index;
        while (index > 0 && index < table.Count() && table.GetId(index) >= m_idMax) --index;
        // The walks up and down rely on rows sorted by id, and may stop outside the range. With
        // the default limits and the ids 50 and 20000, index 0 moves up to 1 and back to 0, where
        // 50 fails the test and gives 0. At the last id in range, Next steps past it and the
        // second walk returns.
        const int id = table.GetId(index);
        return id >= m_idMin && id < m_idMax ? id : 0;
    }

    int m_dialogueId = 0;
    bool m_tamerMode = false;
    int m_actorIndex = 0;
    int m_tamerIndex = 0;
    // The lower limit belongs to the range and the upper one does not: 101 is accepted, 10000 is
    // not.
    int m_idMin = 101;
    int m_idMax = 10000;
    engine::Vector2 m_actorPosition;
    int m_actorScale = 100;
    engine::Vector2 m_imageSize{1200, 1200};
    engine::Vector2 m_imagePosition{0, 200};
    float m_textureRatio = 1;
    engine::Vector3 m_modelPosition{0, -0.86f, 2.65f};
    float m_modelRotation = 160;
    AntiAliasingEnum m_antiAliasing = AntiAliasingEnum::None;

    // Both tables are loaded when their mode first needs them, and then kept as long as the
    // component.
    std::optional<ConfigTable> m_units;
    std::optional<ConfigTable> m_tamers;
    bool m_played = false;
};

}  // namespace

RIVOD_COMPONENT(DialogueSceneTest, "DialogueSceneTest");

}  // namespace rivod
