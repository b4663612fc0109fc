/*
 * Declares the three functions that add models to an Output.
 */
#pragma once

#include "output.h"

namespace rivod::art {

void AddActors(Output& output);
void AddWorldModels(Output& output);
void AddEffectModels(Output& output);

}  // namespace rivod::art
