#pragma once

#include "engine/core/component.h"

namespace rivod::engine {

/// The ears. Of several enabled ones the one enabled first hears; with none, nothing is heard.
class AudioListener : public Component {
public:
    /// The volume of everything, from 0 to 1.
    static float Volume();
    static void SetVolume(float volume);

private:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace rivod::engine
