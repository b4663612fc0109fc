// The commands that change the stage round a skill: who is seen, the backdrop, and the speed of time.

#include "battle/commands/phases.h"
#include "battle/stage/host_battle_formation.h"
#include "battle/timeline/host_cmt_base.h"
#include "characters/camera/camera_module.h"
#include "engine/core/core.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "framework/game/game_manager.h"
#include "framework/helpers/util.h"

namespace rivod {
namespace {

using engine::Handle;
using engine::Time;

// SELF_OTHER and TARGET_OTHER hide a side but leave the named unit in view, BOTH hides both sides
// but the acting unit, and SELF and TARGET hide one unit alone.
enum class HideKelvarType {
    SELF_OTHER,
    TARGET_FORCE,
    BOTH,
    TARGET_OTHER,
    SELF,
    TARGET,
    TARGET_OTHER_ROW,
    TARGET_OTHER_COL
};

constexpr auto EnumNames(HideKelvarType) {
    using enum HideKelvarType;
    return engine::Names<HideKelvarType>({{"SELF_OTHER", SELF_OTHER},
                                          {"TARGET_FORCE", TARGET_FORCE},
                                          {"BOTH", BOTH},
                                          {"TARGET_OTHER", TARGET_OTHER},
                                          {"SELF", SELF},
                                          {"TARGET", TARGET},
                                          {"TARGET_OTHER_ROW", TARGET_OTHER_ROW},
                                          {"TARGET_OTHER_COL", TARGET_OTHER_COL}});
}

/// Hides units, through the battle script where it takes knowing who stands on a side. A pause shows them.
class HostCmtHideKelvars : public HostCmtBase {
public:
    static void Describe(engine::Fields<HostCmtHideKelvars>& fields) {
        fields.Include<HostCmtBase>().Add("HideType", &HostCmtHideKelvars::m_type);
    }

    void Play() override {
        if (IsSkipped()) return;
        HostCmtBase::Play();
        HideUnits();
    }

    // Makes the same test as Play, so that a skipped command does not bring back units it never
    // hid.
    void Stop(bool force) override {
        if (IsSkipped()) return;
        HostCmtBase::Stop(force);
        ShowUnits();
    }

private:
    using enum HideKelvarType;

    void OnPauseChanged(bool pause) override { pause ? ShowUnits() : HideUnits(); }

    /// The acting unit's friends are hidden only to clear the view of a camera animation.
    bool IsSkipped() const { return m_type == SELF_OTHER && Timeline().CameraMode() == CameraAnimMode::SKIP; }

    template <class... Slots>
    static void ShowSide(const HostActorCtrl& unit, bool show, const Slots&... slots) {
        HostFramework::Util::CallMethod("Battle", "ShowKelvar", unit.ForceID, show, slots...);
    }

    // Hides by side first and shows the exception last. With BOTH the acting unit and its target
    // may stand on one side, so showing the unit before the second call would hide it again.
    void HideUnits() const {
        switch (m_type) {
            case SELF_OTHER:
            case BOTH:
                ShowSide(Owner(), false);
                if (m_type == BOTH) ShowSide(Target(), false);
                return Owner().Show(true);
            case TARGET_FORCE: return ShowSide(Target(), false);
            case TARGET_OTHER: ShowSide(Target(), false); return Target().Show(true);
            case SELF: return Owner().Show(false);
            case TARGET: return Target().Show(false);
            case TARGET_OTHER_ROW:
                return ShowSide(Target(), false, HostBattleFormation::GetSameRowIds(Target().FormationID));
            case TARGET_OTHER_COL:
                return ShowSide(Target(), false, HostBattleFormation::GetSameColIds(Target().FormationID));
        }
    }

    // Keeps no record of what was hidden: the row and column types, like the rest that hide by
    // side, bring back the whole side. Only SELF and TARGET act on a single unit.
    void ShowUnits() const {
        if (m_type == SELF) return Owner().Show(true);
        if (m_type == TARGET) return Target().Show(true);
        if (m_type == SELF_OTHER || m_type == BOTH) ShowSide(Owner(), true);
        if (m_type != SELF_OTHER) ShowSide(Target(), true);
    }

    HideKelvarType m_type = SELF_OTHER;
};

/// Fades a black plane in behind units and effects, then switches the active scene's roots off. A pause undoes both.
class HostCmtHideScene : public ClockedCommand {
public:
    static void Describe(engine::Fields<HostCmtHideScene>& fields) {
        fields.Include<HostCmtBase>().Add("FadeTime", &HostCmtHideScene::m_fadeTime);
    }

    // Finds the plane under the camera module's camera. Without it the error is logged and the
    // command still switches the scene off, just without a fade.
    void Init(Handle<HostCmtTimeLineCtrl> timeline) override {
        ClockedCommand::Init(timeline);
        const auto camera = base::Require(CameraModule::Current()).GetCamera();
        const auto plane = camera ? camera->GetTransform()->Find("BlackCamera/Screen_Black/Plane001") : nullptr;
        m_plane = plane ? plane->GetComponent<engine::MeshRenderer>() : nullptr;
        if (!plane) base::LogError("HostCmtHideScene can't find Plane001.");
    }

    void Play() override {
        ClockedCommand::Play();
        Darken(true);
    }

    void Stop(bool force) override {
        ClockedCommand::Stop(force);
        Darken(false);
    }

private:
    static constexpr engine::PropertyId kTint = "_TintColor";

    void OnPauseChanged(bool pause) override { Darken(!pause); }

    // Fades until the fade time, then switches the scene off once. With a fade time of 0.5 the
    // alpha at 0.2 is 0.4; with 0 the first call goes straight to the roots, so nothing is divided
    // by zero.
    void Advance(float time) override {
        if (time < m_fadeTime) return SetAlpha(time / m_fadeTime);
        if (std::exchange(m_sceneOff, true)) return;
        const auto roots = engine::Scenes::Active().Roots();
        for (auto root = roots.rbegin(); root != roots.rend(); ++root) {
            // Roots that are already off are not recorded, so Darken does not switch on what the
            // scene itself keeps off.
            if (!*root || !(*root)->ActiveSelf()) continue;
            m_switchedOff.push_back(*root);
            (*root)->SetActive(false);
        }
    }

    // Serves start, stop, pause and resume alike: it returns to the undimmed state, and the flag
    // only decides whether the black camera shows. Clearing m_sceneOff lets the next Advance past
    // the fade time switch the roots off again after a pause.
    void Darken(bool dark) {
        // The scene first: the camera may be among its roots.
        for (; !m_switchedOff.empty(); m_switchedOff.pop_back()) {
            if (const auto root = m_switchedOff.back()) root->SetActive(true);
        }
        m_sceneOff = false;
        SetAlpha(0);
        base::Require(CameraModule::Current()).ShowBlackCamera(dark);
    }

    void SetAlpha(float alpha) const {
        if (!m_plane) return;
        engine::Color tint = m_plane->Properties().GetColor(kTint);
        tint.a = alpha;
        m_plane->Properties().SetColor(kTint, tint);
    }

    float m_fadeTime = 0;

    Handle<engine::MeshRenderer> m_plane;
    std::vector<Handle<engine::SceneObject>> m_switchedOff;
    // Kept apart from the list, which stays empty when no root was active and so cannot tell that
    // the work is done.
    bool m_sceneOff = false;
};

/// Eases the engine's clock to a share of the game's time scale and back. During a pause time runs at scale 1.
class HostCmtTimeScale : public ClockedCommand {
public:
    static void Describe(engine::Fields<HostCmtTimeScale>& fields) {
        fields.Include<HostCmtBase>()
            .Add("TimeScaleRate", &HostCmtTimeScale::m_rate)
            .Add("FirstTime", &HostCmtTimeScale::m_firstTime)
            .Add("ThirdTime", &HostCmtTimeScale::m_thirdTime);
    }

    void Play() override {
        ClockedCommand::Play();
        RestartClock();
    }

    // Sets the full game scale whichever phase was reached, so a command cut short does not leave
    // time slowed.
    void Stop(bool force) override {
        ClockedCommand::Stop(force);
        Time::SetScale(GameScale());
    }

private:
    static float GameScale() { return HostFramework::GameManager::Current()->GetTimeScale(); }

    // Resuming restores the scale that the pause found, so the clock goes on in mid-ease instead
    // of jumping to the game's scale.
    void OnPauseChanged(bool pause) override {
        if (pause) m_pauseTimeScale = Time::Scale();
        Time::SetScale(pause ? 1 : m_pauseTimeScale);
    }

    // With a game scale of 2, a rate of 0.2 and a FirstTime of 0.5, time 0.25 has weight 0.5 and
    // sets 2 * 0.6 = 1.2. Where MoveWeight gives nothing the clock keeps its last scale.
    void Advance(float time) override {
        if (const auto weight = MoveWeight(time, Duration(), m_firstTime, m_thirdTime)) {
            Time::SetScale(GameScale() * engine::Lerp(1, m_rate, *weight));
        }
    }

    float m_rate = 1;
    float m_firstTime = 0;
    float m_thirdTime = 0;

    float m_pauseTimeScale = 1;
};

}  // namespace

RIVOD_COMPONENT(HostCmtHideKelvars, "HostCmtHideKelvars");
RIVOD_COMPONENT(HostCmtHideScene, "HostCmtHideScene");
RIVOD_COMPONENT(HostCmtTimeScale, "HostCmtTimeScale");

}  // namespace rivod
