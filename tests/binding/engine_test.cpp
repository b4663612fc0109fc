/*
 * Drives the engine's script bindings with short Lua scripts and checks what comes back, partly
 * inside the script with `same` and `fails`, partly in C++ through the log, the engine's own state
 * and `Eval`. A test usually goes in turns: a script builds objects and starts work, frames or a
 * stretch of game time run, and a later script reads the outcome. Lua locals end with their chunk,
 * so whatever a later turn needs is left in a global such as `button`, `node` or `source`. Some
 * tests also call a script's function straight from C++, to check how arguments and results cross
 * over.
 */
#include "engine/audio/audio_clip.h"
#include "engine/canvas/controls/input_field.h"
#include "engine/platform/application.h"
#include "engine/platform/settings.h"
#include "engine/render/shader.h"
#include "script/sandbox/limits.h"
#include "support/binding_test.h"
#include "support/interface.h"

namespace rivod::binding {
namespace {

class EngineBindingTest : public test::BindingTest {
protected:
    // Scripts can then write `SceneObject` for `HostEngine.SceneObject`. The full names go on
    // working, and a member named like an existing global replaces that global.
    EngineBindingTest() { Lua("for name, value in pairs(HostEngine) do _G[name] = value end"); }
};

TEST_F(EngineBindingTest, AScriptBuildsAndDrivesAPanel) {
    SetGlobal("canvas", test::MakeCanvas());
    // The left edge is -100 because a width of 200 lies half on each side of the pivot. The two
    // graphics found are the Image on the button and the Text on its child. `unlisten` builds a
    // second UIAction from the same function and table, so removal has to match by those two and
    // not by the identity of the delegate.
    Lua(R"(
        local node = SceneObject.New("Buy", canvas)
        local transform = node.transform
        node:AddComponent(UI.Image).color = Color.red
        same(rawequal(node:GetComponent("HostEngine.RectTransform"), transform), true)
        transform.sizeDelta = Vector2.New(200, 80)
        same(transform.rect.xMin, -100)

        local label = SceneObject.New("Label", transform):AddComponent(typeof(UI.Text))
        local panel = {count = 0}
        function panel:OnClick() self.count = self.count + 1 label.text = "Bought " .. self.count end
        button = node:AddComponent("HostEngine.UI.Button")
        button.onClick:AddListener(Events.UIAction(panel.OnClick, panel))
        function unlisten() button.onClick:RemoveListener(Events.UIAction(panel.OnClick, panel)) end

        same(node:GetComponent("NoSuchClass"), nil)
        fails("component type expected, got HostEngine.Sprite", node.AddComponent, node, Sprite)
        same(#canvas:GetComponentsInChildren(UI.Graphic), 2))");
    Frames();
    test::Tap("Canvas/Buy");
    test::Tap("Canvas/Buy");
    Lua("unlisten()");
    // This tap comes after the listener is gone, so the label must still read "Bought 2" below.
    test::Tap("Canvas/Buy");
    // `[[Buy(Clone)]]` is in long brackets because a closing bracket followed by a double quote
    // would end the C++ raw string. Instantiating a component copies the object it sits on and
    // gives back the component of the same type on the copy.
    Lua(R"(
        same(button:GetComponentInChildren(UI.Text).text, "Bought 2")
        local copy = Object.Instantiate(button, canvas)
        same(copy.name, [[Buy(Clone)]]) same(copy:GetType(), typeof(UI.Button))
        Object.Destroy(button.sceneObject))");
    Frames();
    // The script's `button` outlives the object it stood for and now counts as null. The one child
    // left on the canvas is the copy.
    Lua("same(Object.IsNull(button), true) same(canvas.childCount, 1)");
    EXPECT_THAT(m_log.Errors(), testing::IsEmpty());
}

TEST_F(EngineBindingTest, ValuesComputeAsTheEngineDoes) {
    // Worked values: (3, 0, 4) has length 5, so twice its unit vector is (1.2, 0, 1.6). Writing to
    // `Vector3.zero` or `Color.red` must change a copy only, which the next line proves. Halving a
    // colour halves its alpha too. The unit box reaches from -0.5 to 0.5 and grows to x = 3.5, so
    // a ray from x = 10 meets it after 6.5. A day and a half after 28 February 2024 is noon on the
    // 29th, as it is a leap year.
    Lua(R"(
        same(Quaternion.Euler(0, 90, 0) * Vector3.forward, Vector3.right)
        same((Quaternion.Euler(0, 30, 0) * Quaternion.Euler(Vector3.up * 60)).eulerAngles.y - 90 < 1e-3, true)
        same(tostring(2 * Vector3.New(3, 0, 4).normalized), [[(1.2, 0.0, 1.6)]])
        Vector3.zero.x = 5 Color.red.r = 0
        same(Vector3.zero.magnitude, 0) same(Color.red * 0.5, Color.New(0.5, 0, 0, 0.5))
        local bounds = Bounds.New(Vector3.zero, Vector3.one)
        bounds:Encapsulate(Vector3.New(3.5, 0, 0))
        same(bounds:Raycast(Ray.New(Vector3.New(10, 0, 0), Vector3.left)), 6.5)
        local date = System.DateTime.New(2024, 2, 28) + System.TimeSpan.FromDays(1.5)
        same(date:ToString("MM-dd HH"), "02-29 12") same((date - date.Date).TotalHours, 12) same(date.Date < date, true))");
}

TEST_F(EngineBindingTest, TweensMoveObjectsAndValues) {
    // The scale runs for 0.5 s beside a chain of two tweens of 0.4 s each. The completion handler
    // must get the very object that the script holds, not a second wrapper of it, hence
    // `rawequal`. The collection at the end comes while the tweens are under way: their callbacks
    // are in no Lua variable, so the host has to keep them alive.
    Lua(R"(
        node, trace = SceneObject.New(), {}
        local Easing = Tween.Easing
        Glide.TweenScale.Begin(node, Vector3.one, Vector3.one * 3, 0.5):WhenFinished(function() trace[#trace + 1] = "scaled" end)
        local move = Easing.PropertyTweens.PositionTo(node.transform, Vector3.up, 0.4)
        move:SetCompletionHandler(function(tween) trace[#trace + 1] = tostring(rawequal(tween, move)) end)
        local count = Easing.TweenHandle.New(0, 10, 0.4, function(value) counted = value end)
        Easing.TweenChain.New():Append(move):Append(count:SetEaseType(Easing.EaseType.Linear)):Start()
        collectgarbage())");
    // One second outlasts both the scale, 0.5 s, and the chain, 0.4 + 0.4 = 0.8 s.
    RunFor(1);
    // The move ends at 0.4 s and the scale at 0.5 s, which fixes the order of the two words in
    // `trace`.
    Lua(R"(
        same(table.concat(trace, " "), "true scaled") same(counted, 10)
        same(node.transform.position, Vector3.up) same(node.transform.localScale.x, 3))");
}

TEST_F(EngineBindingTest, AScriptFeedsAndPlaysASound) {
    // 4000 samples at 8000 a second last 0.5 s. `samples` counts from 0, unlike a Lua table. The
    // readers in the loop try to change the length of the buffer they were lent, once by emptying
    // it and once by adding to it. `reader` is kept in a global for the C++ half of the test.
    Lua(R"(
        local clip = AudioClip.Create("Beep", 4000, 1, 8000, false, function(samples) samples[0] = 0.5 end)
        source = SceneObject.New():AddComponent(AudioSource)
        source.clip = clip
        source:Play()
        same(source.isPlaying, true) same(clip.length, 0.5)
        for _, resize in ipairs({"Clear", "Add"}) do
            AudioClip.Create("Odd", 100, 1, 8000, false, function(samples) samples[resize](samples, 1) end)
        end
        reader = AudioClip.ReaderCallback(function(samples) samples[1] = samples.Length end))");
    // Longer than the clip's 0.5 s, so the source must have stopped by itself.
    RunFor(0.7);
    Lua("same(source.isPlaying, false)");

    engine::AudioClip::ReaderCallback reader;
    // Copies the entries of the script's delegate into an engine callback, so that the call below
    // takes the same way as one from the engine.
    static_cast<base::DelegateList&>(reader) = Eval("reader").As<script::DelegateValue>()->entries;
    const auto samples = std::make_shared<std::vector<float>>(3, 0.25f);
    // The vector is shared with the script, not copied: the script writes the length, 3, at index
    // 1, and C++ reads it back from the same memory.
    reader(samples);
    EXPECT_THAT(*samples, testing::ElementsAre(0.25f, 3, 0.25f));
}

TEST_F(EngineBindingTest, EverySetterRefusesANumberThatIsNotFiniteAndLogsIt) {
    SetGlobal("canvas", test::MakeCanvas());
    // A case is a target, a property and a bad value; the property must read the same before and
    // after the write. A stored NaN shows as well, because NaN is unequal to everything. The
    // slider starts at 0.5, so that a NaN turned into 0 would be noticed. The order of the rows
    // matters: `GetComponent` in one row finds what `AddComponent` in an earlier row put on the
    // same object.
    Lua(R"(
        local object, panel = SceneObject.New("Thing"), SceneObject.New("Panel", canvas)
        local image, slider = panel:AddComponent(UI.Image), SceneObject.New("Slider", canvas):AddComponent(UI.Slider)
        slider.value = 0.5
        local nan, huge = 0 / 0, math.huge
        -- The game's components wait on an inactive object, where none of them starts.
        local function idle(type)
            local node = SceneObject.New("Idle")
            node:SetActive(false)
            return node:AddComponent(type)
        end
        local cases = {
            {object.transform, "position", Vector3.New(nan, 0, 0)},
            {object.transform, "localScale", Vector3.New(1, huge, 1)},
            {object.transform, "eulerAngles", Vector3.New(0, 0, -huge)},
            {panel.transform, "sizeDelta", Vector2.New(nan, 1)},
            {object:AddComponent(AudioSource), "volume", nan},
            {object:GetComponent(AudioSource), "pitch", huge},
            {slider, "value", nan},
            {SceneObject.New("Bar", canvas):AddComponent(UI.Scrollbar), "size", nan},
            {panel:AddComponent(CanvasGroup), "alpha", nan},
            {image, "fillAmount", nan},
            {image, "color", Color.New(1, nan, 1, 1)},
            {SceneObject.New("Label", canvas):AddComponent(UI.Text), "lineSpacing", huge},
            {object:AddComponent(Camera), "fieldOfView", nan},
            {object:GetComponent(Camera), "depth", nan},
            {object:GetComponent(Camera), "backgroundColor", Color.New(nan, 0, 0, 1)},
            {object:AddComponent(Light), "intensity", nan},
            {SceneObject.New("Ball"):AddComponent(SphereCollider), "radius", nan},
            {Time, "timeScale", nan},
            {object:AddComponent(NavAgent), "speed", nan},
            {object:AddComponent(Glide.TweenPosition), "duration", huge},
            {object:GetComponent(Glide.TweenPosition), "to", Vector3.New(0, nan, 0)},
            {panel:AddComponent(Glide.TweenAlpha), "from", -huge},
            {panel:GetComponent(Glide.TweenAlpha), "value", nan},
            {idle(_G.BubbleInfo), "UIScale", Vector3.New(nan, 1, 1)},
            {idle(_G.HPBarFollow), "offsetY", huge},
            {idle(_G.DramaWordPlay), "speed", nan},
            {_G.HeadLookCameraConfig.New(), "m_CameraFOV", nan},
            {_G.CameraModule.New(), "FovOffset", nan},
            {idle(_G.GameTownSceneControl), "PlayerMoveSpeed", nan},
            {idle(_G.AdventureLevelCtrl), "m_CameraRot", Vector3.New(huge, 0, 0)},
            {idle(_G.UIWarpContent), "cellWidth", nan},
            {idle(_G.UIRingWrapContent), "Radius", huge},
            {idle(_G.Joypad.CustomJoystick), "MovementRange", nan},
            {idle(_G.LongPressEventTrigger), "TimeInterval", nan},
        }
        for index, case in ipairs(cases) do
            local target, property, bad = case[1], case[2], case[3]
            local before = target[property]
            target[property] = bad
            if target[property] ~= before then error(("case %d: %s became %s"):format(index, property, tostring(target[property]))) end
        end

        -- Operations that store a value: each is read, given a bad value, and read again.
        local material = Material.New(Shader.Find("Unlit"))
        material:SetFloat("_Glow", 2)
        Preferences.SetFloat("volume", 0.5)
        local calls = {
            {function() return material:GetFloat("_Glow") end, function() material:SetFloat("_Glow", nan) end},
            {function() return material:GetColor("_Color") end, function() material:SetColor("_Color", Color.New(nan, 0, 0, 1)) end},
            {function() return material:GetVector("_Wave") end, function() material:SetVector("_Wave", Vector4.New(0, 0, huge, 0)) end},
            {function() return Preferences.GetFloat("volume") end, function() Preferences.SetFloat("volume", nan) end},
        }
        for index, call in ipairs(calls) do
            local read, write = call[1], call[2]
            local before = read()
            write()
            if read() ~= before then error(("call %d: %s became %s"):format(index, tostring(before), tostring(read()))) end
        end
        Shader.SetGlobalFloat("_Wind", nan)

        -- Tweens of a script's own values: a bad goal writes nothing, a bad start or delay is not taken.
        local Easing = Tween.Easing
        local function keep(name) return function(value) _G[name] = value end end
        Easing.TweenHandle.New(0, nan, 0.2, keep("toNothing")):Start()
        Easing.TweenHandle.New(0, 1, 0.2, keep("fromZero")):SetFrom(nan):SetDelay(huge):Start()
        Easing.ActionTask.AfterDelay(huge, function() called = true end)
        grown = SceneObject.New("Grown")
        grown.transform.localScale = Vector3.one * 2
        Glide.TweenScale.Begin(grown, Vector3.one, Vector3.New(nan, 1, 1), 0.2)
        -- One error for each case and call, the shader's global, and the five refusals just above.
        count = #cases + #calls + 1 + 5)");
    // The refused global must not even exist, which is stricter than having its old value.
    EXPECT_FALSE(engine::Shader::Globals().HasProperty("_Wind"));
    RunFor(0.5);
    // A refused start or delay leaves the tween as it was, so `fromZero` runs from 0 to 1 in its
    // 0.2 s, and the task with the endless delay runs instead of waiting for good. `grown` keeps
    // its scale of 2: the refused tween does not write its start value either.
    Lua("same(toNothing, nil) same(fromZero, 1) same(called, true) same(grown.transform.localScale, Vector3.one * 2)");
    const std::vector<std::string> errors = m_log.Errors();
    // The number has to match exactly: 34 cases + 4 calls + 1 + 5 = 44. A setter that refuses in
    // silence or logs twice fails here, and a new row in either table is counted by itself.
    EXPECT_EQ(static_cast<double>(errors.size()), Eval("count").AsNumber());
    for (const std::string& error : errors) EXPECT_THAT(error, testing::HasSubstr("is not a finite number"));
}

TEST_F(EngineBindingTest, InputValidationTakesAndGivesCharacterCodes) {
    const auto field = Make<engine::InputField>();
    SetGlobal("field", field);
    Lua("field.onValidateInput = function(text, index, code) return code + #text + index + 0.9 end");
    // 'A' is 65, the text is 2 long and the index is 1, so the script returns 65 + 2 + 1 + 0.9 =
    // 68.9. The fraction is cut off, giving 68, 'D'; rounding would give 'E'.
    EXPECT_EQ(field->onValidateInput("ab", 1, u'A'), u'D');
}

TEST_F(EngineBindingTest, NotificationsReachTheirListeners) {
    // Set before the script runs, as its request for the advertising identifier is answered from
    // here.
    engine::CurrentSettings().raw = base::Json::Parse(R"({"advertising_id": "ad-7"})");
    test::MakeCanvas();
    // The events are extended by reading the property, adding a function and writing the sum back.
    // `onLog` itself logs "echo": a message logged inside the handler must not come back to it, or
    // the handler would call itself without end. That is why `heard.echo` has to be nil below.
    Lua(R"(
        heard = {}
        local SceneManager = SceneManagement.SceneManager
        local function onLog(text, trace, kind) heard[text] = kind Debug.Log("echo") end
        Application.logMessageReceived = Application.logMessageReceived + onLog
        SceneManager.activeSceneChanged = SceneManager.activeSceneChanged + function(_, new) heard.scene = new.name end
        Camera.onPostRender = Camera.onPostRender + function(camera) heard.camera = camera.name end
        Canvas.willRenderCanvases = Canvas.willRenderCanvases + function() heard.canvases = true end
        Application.RequestAdvertisingIdentifierAsync(function(id, tracking) heard[id] = tracking end)
        SceneManager.SetActiveScene(SceneManager.CreateScene("Town"))
        Debug.LogWarning("careful"))");
    Frames(3);
    Lua(R"(
        same(heard.careful, LogType.Warning) same(heard.echo, nil)
        same(heard.scene, "Town") same(heard.camera, "Camera") same(heard.canvases, true) same(heard["ad-7"], true))");
}

TEST_F(EngineBindingTest, APicturesEncodeEndsAtTheTimeLimit) {
    // One encode of the largest picture takes seconds; the loop, minutes. Each ends at the limit, caught or not.
    // Made before the limit, which a busy machine could pass while it clears 256 MB.
    Lua("picture = HostEngine.Texture2D.New(8192, 8192)");
    script::SetLimits(m_state, {.seconds = 0.3});
    // The second chunk catches errors, so the limit must also stop a script that goes on after a
    // failed call. Both end in `error('encoded')`: if all twelve encodes were allowed, the
    // exception would carry that text and not the limit's.
    for (const char* chunk : {"for i = 1, 12 do picture:EncodeToPNG() end error('encoded')",
                              "for i = 1, 12 do pcall(picture.EncodeToPNG, picture) end error('encoded')"}) {
        const auto start = std::chrono::steady_clock::now();
        try {
            m_state.DoString(chunk, "hostile");
            ADD_FAILURE() << chunk;
        } catch (const base::Error& error) {
            EXPECT_THAT(error.what(), testing::HasSubstr("the script ran for more than 0.3 s")) << chunk;
        }
        // Under the sanitizers a row of it takes well under a second.
        EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 5) << chunk;
    }
    // Replaces the 0.3 s limit, so that the checks below show the same machine working again after
    // it was stopped twice.
    script::SetLimits(m_state, {});
    EXPECT_EQ(Eval("#HostEngine.Texture2D.New(64, 64):EncodeToPNG() > 0"), script::Variant(true));
    // The picture is held by a global; at four bytes a pixel it is 256 MB, which goes only once
    // the name is cleared and collected.
    Lua("picture = nil collectgarbage()");
}

TEST_F(EngineBindingTest, AScriptOpensWebLinksOnly) {
    std::vector<std::string> opened;
    engine::Application::UrlOpened() += [&](const std::string& url) { opened.push_back(url); };
    // A number passes as a string, as usual in Lua, and is then refused as a link, while a table
    // is an error of type. "http:example.com" is refused for its missing slashes.
    Lua(R"(
        for _, link in ipairs({"ssh://host/", " FILE:///bin/sh", "smb://host/share", "steam://run/1", "fi\tle:///x",
                               "http:example.com", "-x", 1234}) do
            Application.OpenURL(link)
        end
        Application.OpenURL(nil)
        Application.OpenURL(" HTTPS://example.com/page ")
        fails("string expected", Application.OpenURL, {}))");
    // The one link opened arrives without its outer spaces and with its scheme in lower case.
    EXPECT_THAT(opened, testing::ElementsAre("https://example.com/page"));
    // Eight refusals from the list and one for nil.
    EXPECT_EQ(m_log.Count("only http and https links are opened"), 9);
    // The tab inside the link is logged as an escape, not as a raw control character.
    EXPECT_TRUE(m_log.Contains(R"(can't open "fi\x09le:///x")"));
}

}  // namespace
}  // namespace rivod::binding
