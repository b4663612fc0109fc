#pragma once

#include <string>
#include <vector>

namespace rivod {

class ConfigRow;

enum class SoundType { BGM, SE, Skill };

/// A row of the table "ui/AudioConfig". Times are seconds, and volumes factors.
struct AudioConfig {
    struct ClipUnit {
        std::string ClipPath;
        float Volume = 1;
        /// 0 or less loops until stopped.
        int PlayTimes = 1;
    };

    /// How far, and for how long, a sound lowers the music. A rate of 1 or more leaves it alone.
    struct VolumeCtrl {
        float VolumeRate = 0.5f;
        float CtrlTime = 0;
    };

    /// Throws Error for a malformed row.
    static AudioConfig FromRow(const ConfigRow& row);

    int Priority = 0;
    /// One is picked at random for each play.
    std::vector<ClipUnit> m_Clips;
    // How long this row's music takes to come up and to go down.
    float FadeinTime = 0;
    float FadeoutTime = 0;
    VolumeCtrl BgmCtrl;
};

}  // namespace rivod
