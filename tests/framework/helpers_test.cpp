#include "base/files.h"
#include "base/strings.h"
#include "engine/platform/settings.h"
#include "engine/platform/web_request.h"
#include "engine/render/quality.h"
#include "framework/behaviours/bezier_curve.h"
#include "framework/behaviours/small_behaviours.h"
#include "framework/device/device_tool.h"
#include "framework/device/rezuzodova.h"
#include "framework/helpers/calculator.h"
#include "framework/helpers/multi_key_dictionary.h"
#include "framework/helpers/util.h"
#include "framework/helpers/utility_help.h"
#include "framework/text/string_joiner.h"
#include "support/content.h"
#include "support/engine_test.h"
#include "support/http_server.h"
#include "support/near.h"

namespace rivod {
namespace {

using base::Error;
using engine::Vector3;
using HostFramework::Util;
using Help = UtilityHelp;
using HelpersTest = test::EngineTest;

TEST_F(HelpersTest, ComparesVersionsByTheirFirstFields) {
    const std::tuple<const char*, const char*, int, int> cases[] = {{"1.2", "1.2.0", 3, -1},
                                                                    {"1.2.3", "1.2", 3, 1},
                                                                    {"1.10.0", "1.9.9", 3, 1},
                                                                    {"1.2.9", "1.2.0", 2, 0},
                                                                    {"x", "1", 0, 0}};
    for (const auto& [a, b, count, order] : cases) EXPECT_EQ(Util::VersionCompare(a, b, count), order) << a;
    EXPECT_THROW(Util::VersionCompare("1.x", "1.2", 2), Error);
}

TEST_F(HelpersTest, WritesTexts) {
    const std::pair<std::string, std::string_view> cases[] = {
        {Util::ConvertSecondToString(90'061, false), "01D01H"},
        {Util::ConvertSecondToString(3600, false), "01H00M"},
        {Util::ConvertSecondToString(59, false), "59S"},
        {Util::ConvertSecondToString(-61, false), "-00:01:01"},
        {Util::ConvertSecondToFormatString("{0:HH:mm:ss}", 90'061), "01:01:01"},
        {Util::Uid("abc_12_345") + Util::Uid("plain"), "345plain"},
        {Util::GetFileExtName("a.b.txt") + Util::GetFileExtName("plain"), "txt"},
        {Help::RGB16Str(10, 5, 255), "0A05FF"},
        {Help::GetStringByteLenWithMaxLen("一二三四", 10), "一二三"},
        {Help::GetDetailTimeSringWithDHMS_colon(3725), "01h02m05s"},
        {Help::GetDetailTimeSringWithDHMS_colon(86'465), "1d01m05s"},
        {Help::GetDetailTimeSringWithDHMS_colon(86'465, false), "1:00:01:05"},
        {Help::GetDetailTimeSringWithDHMS_colon(5, false), "00:05"},
        {Help::GetDetailTimeSringWithDHMS(86'405), "1d0m5s"},
        {Help::GetDetailTimeSringWithChineseDHMS(3600), "1h"},
        {Help::GetDetailTimeSringWithHMS(86'465) + Help::GetDetailTimeSringWithHMS(3725), "1d1h2m"},
        {Help::GetDetailTimeSringWithHMS(-1), "0"},
        {Help::ConvertDateTime("2020-1-5", "7:08:09").ToString(), "2020-01-05 07:08:09"},
        {(StringJoiner("A/中/") + 1 + "/").Replace("/", "_", 2, 3).ToLower(), "a/中_1/"},
    };
    for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
    EXPECT_THROW(Util::ConvertSecondToFormatString("{0}", -1), Error);
}

TEST_F(HelpersTest, ScriptsReachFilesOnlyInsideThePersistentFolder) {
    namespace fs = std::filesystem;
    engine::CurrentSettings().dataFolder = m_dataFolder / "data";
    const fs::path inside = m_dataFolder / "data/cache", outside = m_dataFolder / "outside";
    for (const fs::path& folder : {inside, outside}) base::WriteFileAtomically(folder / "a.txt", "a");
    for (const fs::path& path : {outside / "a.txt", inside / "../../outside/a.txt", fs::path("/etc/hostname")}) {
        SCOPED_TRACE(path);
        std::int64_t size = 0;
        EXPECT_THROW(Util::GetFileText(path), Error);
        EXPECT_THROW(Util::md5file(path, size), Error);
        EXPECT_THROW(Util::CheckAndDeleteAllFilesInDir(path.parent_path()), Error);
    }
    EXPECT_TRUE(fs::exists(outside / "a.txt"));
    EXPECT_EQ(Util::GetFileText(inside / "a.txt"), "a");
    Util::CheckAndDeleteAllFilesInDir(inside);
    EXPECT_FALSE(fs::exists(inside / "a.txt"));
}

TEST_F(HelpersTest, ReadsNumbers) {
    EXPECT_EQ(Util::Int(2.5) + Util::Int("10") + Util::Int(nullptr), 12);
    EXPECT_FLOAT_EQ(Util::Float("1.125"), 1.12f);
    for (const script::Variant& bad : {script::Variant("1.5"), script::Variant(3e9), script::Variant(std::nan(""))}) {
        EXPECT_THROW(Util::Int(bad), Error);
    }
    EXPECT_EQ(Help::GetPeriodSeconds("1D") + Help::GetPeriodSeconds("45") + Help::GetPeriodSeconds("--"), 86'445);
    EXPECT_EQ(Help::GetPeriodSeconds("10s"), 0);
    EXPECT_EQ(m_log.Count("GetPeriodSeconds:"), 1);
}

TEST_F(HelpersTest, FindsAndMakesObjects) {
    const auto deep = Util::GetOrCreateObjByPath("Root/First/Target");
    const auto shallow = Util::GetOrCreateObjByPath("Root/Target");
    const auto root = shallow->GetTransform()->Parent();
    EXPECT_EQ(Util::FindObjectInChildren(root, "Target"), deep);
    EXPECT_EQ(Util::Peer(shallow, "First/Target"), deep);
    EXPECT_FALSE(Util::Peer(root, "Root"));
    Help::SetChildrenActive(root->Object(), false);
    EXPECT_FALSE(deep->ActiveSelf());

    MultiKeyDictionary<std::string, int, bool> map;
    map["a"][1] = true;
    EXPECT_TRUE(map.ContainsKey("a", 1) && !map.ContainsKey("b", 1));
    EXPECT_EQ(map.Size(), 1u);
}

TEST_F(HelpersTest, PutsExpressionsInPostfixOrder) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"1+2*3", "1 2 3 * +"},   {"8-3-2", "8 3 - 2 -"}, {"2^3^2", "2 3 2 ^ ^"},
        {"(1+2)*3", "1 2 + 3 *"}, {"-5+3", "0 5 - 3 +"},  {"12.5 + x1", "12.5 x1 +"},
        {"1+2)*3", "1 2 + 3 *"},  {"(1", "1 ("},          {"", ""}};
    for (const auto& [infix, postfix] : cases)
        EXPECT_EQ(base::Join(Calculator::PreOrderToPostOrder(infix), " "), postfix);
    EXPECT_EQ(Calculator::Compute(-7, 3, '%'), -1);
}

TEST_F(HelpersTest, GraphicsLevelsChangeTheEngine) {
    engine::Screen::SetNativeResolution(2160, 1080);
    const int levels[][6] = {{2, 1530, 765, 200, 0, 0},
                             {3, 900, 450, 100, 0, 1},
                             {1, 2160, 1080, 300, 2, 0},
                             {INT_MIN, 2160, 1080, 300, 2, 0}};
    for (const auto& level : levels) {
        DeviceTool::ApplyGraphicLevel(level[0]);
        EXPECT_THAT(level, testing::ElementsAre(level[0], engine::Screen::Width(), engine::Screen::Height(),
                                                engine::Quality::MaximumShaderLod(), engine::Quality::AntiAliasing(),
                                                engine::Quality::TextureLimit()));
    }
    engine::Screen::SetResolution(100, 100);
    DeviceTool::KeepResolution();
    EXPECT_EQ(engine::Screen::Width(), 2160);

    engine::CurrentSettings().memoryMb = 2048;
    EXPECT_EQ(DeviceTool::MemoryLevel(), DeviceLevel::Medium);
    engine::CurrentSettings().apiLevel = 19;
    DeviceTool::ApplyGraphicLevel(1);
    EXPECT_EQ(engine::Quality::TextureLimit(), 1);
}

TEST_F(HelpersTest, TheProbeMeasuresOnceInEachInterval) {
    const auto probe = Make<REZuzodova>();
    int refreshes = 0;
    probe->RefreshAction = [&] { ++refreshes; };
    Frames(125, 0.02);
    EXPECT_EQ(refreshes, 2);
    EXPECT_NEAR(probe->FPS(), 50, 1);
    EXPECT_GT(REZuzodova::TotalUsedMemory(), 1);
}

TEST_F(HelpersTest, ACurveIsWalkedByLength) {
    const auto curve = test::Spawn(R"({"components": [{"type": "BezierCurve", "points": ["A", "B"]}], "children": [
        {"name": "A", "components": [{"type": "BezierPoint"}]},
        {"name": "B", "position": [1, 0, 0], "components": [{"type": "BezierPoint", "direction": [0, 90, 0]}]}]})")
                           ->GetComponent<BezierCurve>();
    const auto last = curve->AddPointAt({3, 0, 0});
    EXPECT_EQ(last->Name(), "Point_02");
    Vector3 direction;
    EXPECT_THAT(curve->GetPointAt(2.0f / 3, direction), test::Near(Vector3(2, 0, 0)));
    EXPECT_THAT(direction, test::Near(Vector3(0, 45, 0)));
    curve->SetClosed(true);
    EXPECT_THAT(curve->GetPointAt(0.75f, direction), test::Near(Vector3(1.5f, 0, 0)));

    last->SetPosition({5, 0, 0});
    EXPECT_NEAR(curve->Length(), 6, 1e-4);
    Frames();
    EXPECT_NEAR(curve->Length(), 10, 1e-4);

    curve->Item(0)->SetHandle2({0, 2, 0});
    EXPECT_TRUE(curve->IsDirty());
    EXPECT_EQ(curve->Item(0)->Handle1(), Vector3(0, -2, 0));
    EXPECT_THAT(BezierCurve::GetPoint(curve->Item(0), curve->Item(1), 0.5f, direction),
                test::Near(Vector3(0.25f, 1, 0)));
    const Vector3 p[] = {{0, 0, 0}, {1, 3, 0}, {2, -1, 4}, {5, 0, 1}};
    EXPECT_THAT(BezierCurve::GetPoint(0.3f, p),
                test::Near(BezierCurve::GetCubicCurvePoint(p[0], p[1], p[2], p[3], 0.3f)));
    EXPECT_THAT(BezierCurve::GetCatmullRomCurvePoint(p[0], p[1], p[2], p[3], 1), test::Near(p[2]));

    curve->ClearPoint();
    EXPECT_THROW(curve->GetPointAt(0, direction), Error);
}

TEST_F(HelpersTest, APostedFormIsAnsweredToTheCallbackWhenThereIsOne) {
    test::HttpServer server(m_dataFolder.Path());
    const auto owner = test::Spawn("{}")->AddComponent<engine::Transform>();
    std::shared_ptr<engine::WebRequest> answered;
    const auto post = [&](UtilityHelp::OnPostWWWFinish onFinish) {
        return owner->StartRoutine(Help::PostWWW(server.Url() + "pay", {{"id", "7"}, {"note", "a b"}}, onFinish));
    };
    const engine::RoutineId quiet = post({});
    const engine::RoutineId heard = post([&](std::shared_ptr<engine::WebRequest> request) { answered = request; });
    ASSERT_TRUE(RunUntil([&] { return !owner->IsRoutineRunning(quiet) && !owner->IsRoutineRunning(heard); }));
    ASSERT_TRUE(answered);
    EXPECT_EQ(answered->Body(), "id=7&note=a%20b");
    EXPECT_EQ(m_log.Count("request result :id=7&note=a%20b"), 2);
    EXPECT_THAT(m_log.Errors(), testing::ElementsAre());
}

TEST_F(HelpersTest, SmallBehavioursRunOnGameTime) {
    const auto root = test::Spawn(
        R"({"rotation": [10, 0, 0], "components": [{"type": "Rotate"}, {"type": "DisableGo", "objects": ["Off"]}],
        "children": [{"name": "Off"}, {"name": "Late", "components": [{"type": "Delay"}]}]})");
    const auto late = Util::Child(root, "Late");
    RunFor(0.6);
    EXPECT_THAT(root->GetTransform()->EulerAngles(), test::Near(Vector3(10, 60, 0), 0.01f));
    EXPECT_FALSE(Util::Child(root, "Off")->ActiveSelf());
    late->SetActive(true);
    RunFor(0.9);
    EXPECT_FALSE(late->ActiveSelf());
    RunFor(0.2);
    EXPECT_TRUE(late->ActiveSelf());
}

TEST_F(HelpersTest, ALazyStartWaitsTwoSecondsOfGameTime) {
    engine::Time::SetScale(0.5f);
    const auto root = test::Spawn(R"({"components": [{"type": "LazyMain", "skillObj": "Skill", "gameManager": "Game"}],
        "children": [{"name": "Skill", "active": false}, {"name": "Game", "active": false}]})");
    const auto shown = [&] {
        return std::pair(Util::Child(root, "Skill")->ActiveSelf(), Util::Child(root, "Game")->ActiveSelf());
    };
    RunFor(3.9);
    EXPECT_EQ(shown(), std::pair(false, false));
    RunFor(0.2);
    EXPECT_EQ(shown(), std::pair(true, true));

    test::Spawn(R"({"components": [{"type": "LazyMain"}]})");
    RunFor(4.1);
    EXPECT_EQ(m_log.Errors().size(), 1) << "a start without its objects is logged, and the frame goes on";
}

}  // namespace
}  // namespace rivod
