#include "binding/binding.h"
#include "engine/canvas/rect_transform.h"
#include "engine/render/material.h"
#include "ui/effects/blur_shot_manager.h"
#include "ui/effects/effect_player.h"
#include "ui/effects/material_tool.h"
#include "ui/effects/tween_bezier.h"
#include "ui/effects/tween_translate.h"

namespace rivod::binding {
namespace {

using engine::Component;
using engine::Vector3;

template <class Tween>
void BindTranslation(ScriptState& state, std::string_view name) {
    Class<Tween, engine::RangeTweener<typename Tween::Node>>(state, name)
        .template Function<&Tween::Begin>("Begin", {1, 0})
        .template Property<&Tween::Value, &Tween::SetValue>("value");
}

}  // namespace

RIVOD_BINDING(BlurShotManagerWrap) {
    Class<BlurShotManager>(state, "BlurShotManager")
        .Constructor<>()
        .Function("Lua_Snapshot",
                  [](int downSamples, float spread, int iterations) {
                      BlurShotManager::Instance().Snapshot({downSamples, spread, iterations});
                  })
        .Function("Lua_Snapshot", [] { BlurShotManager::Instance().Snapshot(); })
        .ServiceFunction<&BlurShotManager::Mount>("Lua_Mount")
        .ServiceFunction<&BlurShotManager::Remove>("Lua_Remove");
}

RIVOD_BINDING(EffectPlayerWrap) {
    // Scripts give a position too, but the flight always ends at the template's target.
    const auto play = [](EffectPlayer& self, float, float, float, float flightTime, float holdTime,
                         float highlightTime) { self.PlayEffect(flightTime, holdTime, highlightTime); };
    Class<EffectPlayer, Component>(state, "EffectPlayer")
        .Function("PlayEffect", play, {EffectPlayer::kDefaultHighlightTime});
}

RIVOD_BINDING(MaterialHolderWrap) {
    Class<MaterialHolder, Component>(state, "MaterialHolder").Function<&MaterialHolder::SetRenderMat>("SetRenderMat");
}

RIVOD_BINDING(MaterialToolWrap) {
    Library(state, "MaterialTool")
        .Function<&MaterialTool::LoadFromResource>("LoadFromResource")
        .Function<&MaterialTool::AddMaterial>("AddMaterial")
        .Function<&MaterialTool::RemoveMaterial>("RemoveMaterial");
}

RIVOD_BINDING(Glide_TweenBezierWrap) {
    Class<TweenBezier, engine::Tweener>(state, "Glide.TweenBezier")
        .Function("GetBezierPoint", [](TweenBezier&, float t, Vector3 a, Vector3 b, Vector3 c,
                                       Vector3 d) { return TweenBezier::Cubic(t, a, b, c, d); })
        .Function<&TweenBezier::Quadratic>("GetBezierPoint")
        .Function<&TweenBezier::GetBezierPoint>("GetBezierPoint")
        .Function("SetPath",
                  [](TweenBezier& self, Vector3 a, Vector3 b, Vector3 c, Vector3 d) {
                      self.path = {a, b, c, d};
                  })
        .Function("SetPath",
                  [](TweenBezier& self, Vector3 a, Vector3 b, Vector3 c) {
                      self.path = {a, b, c};
                  })
        .Function<&TweenBezier::Begin>("Begin", {1, 0})
        .Field<&TweenBezier::target>("target")
        .Field<&TweenBezier::path>("path")
        .Field<&TweenBezier::isWorld>("isWorld")
        .Field<&TweenBezier::isUIRT>("isUIRT")
        .Property<&TweenBezier::TargetRect>("cachedRectTransform")
        .Property<&TweenBezier::Value, &TweenBezier::SetValue>("value");
}

RIVOD_BINDING(Glide_TweenGameObjectTranslateWrap) {
    BindTranslation<TweenGameObjectTranslate>(state, "Glide.TweenGameObjectTranslate");
}

RIVOD_BINDING(Glide_TweenGameObjectTranslatePosToScreenWrap) {
    BindTranslation<TweenGameObjectTranslatePosToScreen>(state, "Glide.TweenGameObjectTranslatePosToScreen");
}

}  // namespace rivod::binding
