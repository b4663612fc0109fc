/*
 * Walks a list of dotted class paths through a script machine's globals and expects to find each
 * one, so a class that binding drops or puts in another table shows up by name. One helper does
 * the walk for both tests: the first gives it the fixture's machine, the second a machine created
 * and bound while the fixture's still exists. The second test also reads the shared log, and thus
 * relies on both bindings having written to it.
 */
#include "support/binding_test.h"

namespace rivod::binding {
namespace {

/// The game's own classes, and the constructors that live in a class's table, where scripts look them up.
constexpr std::string_view kTree = R"(
    TestBattle CameraModule HostBattleEngine HostBattleFormation HostActorCtrl HpBarFollow3DGameObject DelayTimeRemove
    BattleCountDown SmoothTranslateSortObj TextHPValueCtrl UITools HPBarFollow RootType AnimType LuaPlayer LuaGuild
    LuaActor ScrollViewLayout LongPressEventTrigger CameraPreview PointerTrigger GameTownShaderControl TextPic
    SceneDollBase GameTownSceneControl AdventureLevelCtrl SceneSchedulerNative UI_FadeInOut_Manager FloatType
    UI_Waiting_Panel_Manager UI_MessageInfo_Update UIWarpContent UIGroupWarpContent UIRingWrapContent TextType
    LanguageService HostCmtTimeLineCtrl FriendChatTools HighLightHelper UIDiffSizeWarpContent DramaWordPlay
    ShowCharacterModel PageScrollTool CaretPosRecorder CountDownTimer ReScrollRect PrefabHelper EffectPlayer
    EnhancedScrollView EnhancedScrollView2D UIScreenAdapter SlideType SortingLayerController FileCacheManager
    DropDownHelper AnimationCurveHelper BrenkShareManager GameHomeSceneControl GameGuildSceneControl DropHandCard
    DragHandCard ClickHandCard Gradient SDKPush AudioManager SoundType AnimationCtrl TapLoomForLua PlayTimeLineMode
    CameraAnimMode KelvarRotateController IsleOfConquestSceneControl BlurShotManager DialogueMgr DStepInfo
    DialogueAction ShowUIModel BubbleInfo NodeRange AdventureMapCtrl DungeonMapPect REZuzodova PlayerPrefsX Client
    LoginManager TutorialHelper ElementSide TutorialLookAt TutorialNav UI_MaskScreenSwitch_Update NoDrawBlock
    DeviceTool AdvChallengeCtrl LerpMoveCamera RoleController ShrinkText UIIsleCtrl UIReplaceDisplayItem
    UIDisplayOneByOne ShadowProjector GenericMapSceneCtrl MapCameraCtrl UIImageText MaterialTool MaterialHolder
    DeviceLevel PlayerMoveController PoolRootType DelayLuaFun EmojiText FTPTool DailyFlag HeadLookCameraConfigObj
    HeadLookCameraConfig RTCameraCtrl DebugConfig VoiceType UICharLimit View Base Manager GameModule SceneCharCtrl
    HostEngine.UI.HollowOutMask
    HostFramework.Util HostFramework.AppConst HostFramework.LuaHelper HostFramework.LuaBehaviour
    HostFramework.GameManager HostFramework.LuaManager HostFramework.PanelManager HostFramework.ThreadManager
    HostFramework.ResourceManager HostFramework.DownloadManager
    GameBase.PoolCtrl GameBase.PoolCtrl.ReleaseFunc
    Glide.MyDragObject Glide.TweenGameObjectTranslate Glide.TweenGameObjectTranslatePosToScreen Glide.TweenBezier
    Joypad.CustomJoystick Joypad.SimpleJoystick
    HostBattleEngine.PauseEvent HostBattleEngine.StopEvent
    UIWarpContent.OnInitializeItem UIWarpContent.OnStopFun UIWarpContent.OnStartDragFun
    UIGroupWarpContent.OnInitializeItem UIGroupWarpContent.OnStopFun UIGroupWarpContent.OnStartDragFun
    UIRingWrapContent.OnInitializeItem UIDiffSizeWarpContent.OnInitializeItem UIDiffSizeWarpContent.OnLoadHistoryItem
    ReScrollRect.OnScrollBeginDrag ReScrollRect.OnScrollBeginDragWithParam ReScrollRect.OnScrollEndDrag
    ReScrollRect.OnScrollEndDragWithParam ReScrollRect.OnScrollDrag ReScrollRect.OnScrollDragWithParam
    ReScrollRect.OnScrollExit ReScrollRect.OnScrollExitWithParam
)";

/// Gives the paths of the tree that a machine lacks, and how many paths there are.
constexpr std::string_view kMissing = R"(
    local count, missing = 0, {}
    for path in tree:gmatch("%S+") do
        local value = _G
        for part in path:gmatch("[^.]+") do value = type(value) == "table" and rawget(value, part) or nil end
        if value == nil then missing[#missing + 1] = path end
        count = count + 1
    end
    return table.concat(missing, " "), count)";

class TreeTest : public test::BindingTest {
protected:
    // The walk starts at `_G` and takes one part at a time: `GameBase.PoolCtrl.ReleaseFunc` needs
    // `GameBase`, then `PoolCtrl` inside it, then `ReleaseFunc`. `rawget` passes over metatables,
    // so an entry that only an `__index` would supply counts as missing. A missing parent turns
    // the value into nil instead of raising an error, so the remaining paths are still checked.
    static void ExpectTheWholeTree(script::ScriptState& state) {
        // The chunk reads the list as the global `tree`, so it must be set before the chunk runs.
        state.Globals().Set("tree", std::string(kTree));
        const std::vector<script::Variant> found = state.DoString(kMissing, "tree");
        // Fatal, because the lines below index both results.
        ASSERT_EQ(found.size(), 2u);
        // Comparing the joined names, not a flag, makes a failure print the paths that are
        // missing.
        EXPECT_EQ(found[0].ToString(), "");
        // 141 classes, nested ones included, and 20 constructors held in class tables. The total
        // catches a path lost from the list itself, which the check above can't notice; adding or
        // removing a path means changing it here too.
        EXPECT_EQ(found[1].AsNumber(), 141 + 20);
    }
};

TEST_F(TreeTest, EveryOwnClassAndClassConstructorIsWhereScriptsLookForIt) {
    ExpectTheWholeTree(m_state);
}

TEST_F(TreeTest, AMachineStartedLaterGetsTheWholeTreeAndACostLineOfItsOwn) {
    script::ScriptState later;
    LuaBinder::Bind(later);
    // One line comes from the fixture's machine and one from `later`; a binding that ran or logged
    // once per process would leave the count at 1.
    EXPECT_EQ(m_log.Count("Register lua type cost time: "), 2);
    ExpectTheWholeTree(later);
    // The mask belongs under `HostEngine.UI` alone, so a global of the same name would be a
    // misplaced class. The method lookup shows that the class table has contents, which the walk
    // doesn't check.
    later.DoString(R"(assert(rawget(_G, "HollowOutMask") == nil and type(UIWarpContent.Refresh) == "function"))");
}

}  // namespace
}  // namespace rivod::binding
