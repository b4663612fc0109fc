// What a script's call starts that the device, the frames or the connection make later, weighed by what they really
// make: each road runs until it is refused, and the process's peak stays under a ceiling just above what the test's
// process holds, frames of drawing and layout included.

#include <iostream>

#include "base/sanitizers.h"
#include "engine/core/process_memory.h"
#include "engine/platform/window.h"
#include "engine/render/graphics.h"
#include "engine/render/texture.h"
#include "script/sandbox/limits.h"
#include "support/memory_ceiling.h"

namespace rivod::binding {
namespace {

using engine::ProcessMemory;

struct Road {
    const char* name;
    /// Makes one more thing and keeps it in `kept`; `show(texture)` draws a texture on the canvas from then on.
    const char* make;
    /// Enough to pass the ceiling several times over when nothing weighs what the road makes.
    int most;
    /// Another message that ends the road as well.
    const char* orEnds = "not enough memory";
    /// What the script does with what it kept once it was refused.
    const char* then = "";
    /// Whether the road may also play on to its end, where what it makes is left out or shared within the room.
    bool mayPass = false;
    /// What the script does once it has let go, which then succeeds.
    const char* again = "kept = {} make(1) kept = nil";
    /// What the script makes before the ceiling is set.
    const char* prepare = "";
};

class WorkMemoryTest : public test::MemoryCeilingTest, public testing::WithParamInterface<Road> {
protected:
    WorkMemoryTest() {
        // What a road hands over that is large next to the room is made before the ceiling is set.
        ProcessMemory::SetCeiling(0);
        Lua(GetParam().prepare);
        engine::Window::Open({.width = 64, .height = 64, .offScreen = true});
        Lua(R"(
            -- The screen is drawn while a camera runs.
            SceneObject.New("camera"):AddComponent(Camera)
            canvas = SceneObject.New("canvas"):AddComponent(Canvas)
            function show(texture)
                local image = SceneObject.New("shown", canvas.transform):AddComponent(UI.RawImage)
                image.texture = texture
                image.rectTransform.sizeDelta = Vector2.New(4, 4)
            end)");
        Frames(2);
        UnderCeiling();
    }
};

TEST_P(WorkMemoryTest, IsRefusedBeforeWhatItMakesPassesTheCeiling) {
    Lua(std::string("make = ") + GetParam().make);
    MakeUntilRefused(GetParam().most, GetParam().mayPass, GetParam().orEnds);
    Lua(GetParam().then);
    // What the frames make of what the road started: the device's copies, meshes, batches.
    Frames(3);
    std::cout << GetParam().name << ": the heap grew by " << (PeakGrown() >> 20) << " MB at its height" << std::endl;
    EXPECT_LE(PeakGrown(), kRoom + kSlack);
    // The test's own clean-up, which the process's place at the ceiling after the frames must not refuse.
    ProcessMemory::SetCeiling(0);
    Lua(R"(
        for _, made in ipairs(kept) do
            if type(made) == "userdata" and made.sceneObject then Object.Destroy(made.sceneObject) end
        end
        kept = nil
        for i = canvas.transform.childCount - 1, 0, -1 do Object.Destroy(canvas.transform:GetChild(i).sceneObject) end
        collectgarbage())");
    m_log.Clear();
    Frames(2);
    ProcessMemory::GiveBack();
    ProcessMemory::SetCeiling(ProcessMemory::Estimate() + kRoom);
    // Once let go of, the same road works again.
    Lua(GetParam().again);
}

INSTANTIATE_TEST_SUITE_P(
    Roads, WorkMemoryTest,
    testing::Values(
        // Each holds 32 KB of pixels and half a megabyte on the device, which pads every row to a cache line.
        Road{"NarrowPictures", R"(function(i)
            kept[i] = Texture2D.New(1, 8192)
            show(kept[i]) end)",
             1000},
        // Nothing but the device holds a render texture's pixels, made when it is first drawn.
        Road{"RenderTargets", R"(function(i)
            kept[i] = RenderTexture.New(1024, 1024, 24)
            show(kept[i]) end)",
             100},
        // Made in one call and shown in the frames after it.
        Road{"RenderTargetsShownLater", R"(function(i)
            kept[i] = RenderTexture.New(512, 512, 24) end)",
             400, "not enough memory", "for _, texture in ipairs(kept) do show(texture) end"},
        // Every byte of these fields escapes to three in the body, beside the form's copy of them.
        Road{"EscapedFormFields", R"(function(i)
            kept.big = kept.big or ("\255"):rep(2^20)
            kept[i] = WebRequest.Post("http://127.0.0.1:9/", {a = kept.big, b = kept.big, c = kept.big}) end)",
             64},
        // Eight bytes of pattern make a thousand.
        Road{"PaddedFormats", R"(function(i)
            kept.pattern = kept.pattern or ("{0,1000}"):rep(2^17)
            kept[i] = HostFramework.Util.ConvertSecondToFormatString(kept.pattern, i) end)",
             4, "not enough memory", "", false,
             "same(#HostFramework.Util.ConvertSecondToFormatString(('{0,1000}'):rep(1000), 1), 10^6)"},
        // Sending holds the call's message, its serialised copy, the packet and the frame, and keeps the packet until
        // the server acknowledges it.
        Road{"CallsToTheServer", R"(function(i)
            HostFramework.LuaHelper.GetMe():CallServerScript(big) end)",
             64, "not enough memory", "", false,
             // The packets that no server acknowledged are the connection's until it closes.
             "HostFramework.LuaHelper.GetMe():CallServerScript('small')", "big = ('s'):rep(24 * 2^20)"},
        // Each set of keywords that no shader tests would compile one more variant of the shader when drawn.
        Road{"KeywordSets", R"(function(i)
            local material = Material.New(Shader.Find("UI/Default"))
            material:EnableKeyword("K" .. i)
            local image = SceneObject.New("keyed", canvas.transform):AddComponent(UI.RawImage)
            image.material = material
            kept[i] = material end)",
             2000, "not enough memory", "", true},
        // Every outline multiplies the vertices of the label and the outlines before it by five.
        Road{"OutlinedTexts", R"(function(i)
            kept.long = kept.long or ("o"):rep(4000)
            local label = SceneObject.New("label", canvas.transform):AddComponent(UI.Text)
            label.text = kept.long
            for _ = 1, 3 do label.sceneObject:AddComponent(UI.Outline) end
            kept[i] = label end)",
             400, "not enough memory", "", true},
        // Each collider makes its own copy and tree of the triangles of the mesh that it shares with the others.
        Road{"MeshCollidersOfOneMesh", R"(function(i)
            kept.mesh = kept.mesh or Mesh.Of(Primitive.Sphere)
            local node = SceneObject.New("collider")
            node:AddComponent(MeshRenderer).mesh = kept.mesh
            node:AddComponent(MeshCollider)
            kept[i] = node end)",
             2000, "not enough memory", "", true}),
    [](const testing::TestParamInfo<Road>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rivod::binding
