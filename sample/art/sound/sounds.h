/*
 * Declares three separate calls that write WAV files through an Output.
 */
#pragma once

#include "output.h"

namespace rivod::art {

void AddSoundEffects(Output& output);
void AddVoices(Output& output);
void AddMusic(Output& output);

}  // namespace rivod::art
