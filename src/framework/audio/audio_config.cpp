/*
 * Turns one row of the audio table into an AudioConfig, converting whole milliseconds and
 * percentages to seconds and factors on the way.
 */
#include "framework/audio/audio_config.h"

#include "framework/config/json_manager.h"

namespace rivod {
namespace {

float FromMilliseconds(std::int64_t milliseconds) {
    // The cast comes before the division, so the fraction is kept: 250 gives 0.25, not 0.
    return static_cast<float>(milliseconds) / 1000;
}

float FromPercent(std::int64_t percent) {
    // Nothing is clamped: 150 gives a factor of 1.5.
    return static_cast<float>(percent) / 100;
}

}  // namespace

AudioConfig AudioConfig::FromRow(const ConfigRow& row) {
    AudioConfig config{.Priority = row.GetInt("priority"),
                       .FadeinTime = FromMilliseconds(row.GetInt("ctrl_fadein")),
                       .FadeoutTime = FromMilliseconds(row.GetInt("ctrl_fadeout")),
                       .BgmCtrl = {FromPercent(row.GetInt("ctrl_bgm")), FromMilliseconds(row.GetInt("ctrl_time"))}};
    // When GetList gives null, the config is still returned, with no clips in it.
    if (const base::Json::Array* clips = row.GetList("content")) {
        for (const base::Json& clip : *clips) {
            config.m_Clips.push_back({clip.At("path").AsString(),
                                      FromPercent(JsonManager::ToInteger(clip.At("volume"))),
                                      base::Json(JsonManager::ToInteger(clip.At("times"))).AsInt()});
        }
    }
    return config;
}

}  // namespace rivod
