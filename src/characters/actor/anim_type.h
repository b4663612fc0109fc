#pragma once

#include "engine/core/fields.h"

namespace rivod {

// clang-format off
/// The kinds of animation that a character plays. NONE ends the current one by fading the idle clip in over it.
enum class AnimType {
    IDLE, SPE_IDLE, BORN, WALK, DASH, DASH_BACK, ATTACK, PREPARE, SKILL1, SKILL2, SKILL3, SKILL4, SKILL5, SKILL6,
    SKILL7, SKILL8, SKILL9, SKILL10, STUN, HURT, WIN1, DIE, ATTACK_SPE, WAVE, EVOL, DRAWCARD_JUMP1, ATTACK2, SHOW1,
    SHOW2, SHOW3, WIN2, IDLE2, COLLECT_1, RUN1, RUN2, RUN3, FALLDOWN1, SLIDE1, NONE
};

constexpr auto EnumNames(AnimType) {
    using enum AnimType;
    return engine::Names<AnimType>({
        {"IDLE", IDLE}, {"SPE_IDLE", SPE_IDLE}, {"BORN", BORN}, {"WALK", WALK}, {"DASH", DASH},
        {"DASH_BACK", DASH_BACK}, {"ATTACK", ATTACK}, {"PREPARE", PREPARE}, {"SKILL1", SKILL1}, {"SKILL2", SKILL2},
        {"SKILL3", SKILL3}, {"SKILL4", SKILL4}, {"SKILL5", SKILL5}, {"SKILL6", SKILL6}, {"SKILL7", SKILL7},
        {"SKILL8", SKILL8}, {"SKILL9", SKILL9}, {"SKILL10", SKILL10}, {"STUN", STUN}, {"HURT", HURT}, {"WIN1", WIN1},
        {"DIE", DIE}, {"ATTACK_SPE", ATTACK_SPE}, {"WAVE", WAVE}, {"EVOL", EVOL}, {"DRAWCARD_JUMP1", DRAWCARD_JUMP1},
        {"ATTACK2", ATTACK2}, {"SHOW1", SHOW1}, {"SHOW2", SHOW2}, {"SHOW3", SHOW3}, {"WIN2", WIN2}, {"IDLE2", IDLE2},
        {"COLLECT_1", COLLECT_1}, {"RUN1", RUN1}, {"RUN2", RUN2}, {"RUN3", RUN3}, {"FALLDOWN1", FALLDOWN1},
        {"SLIDE1", SLIDE1}, {"NONE", NONE}});
}
// clang-format on

}  // namespace rivod
