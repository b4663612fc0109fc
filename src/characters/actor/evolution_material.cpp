/*
 * Registers EvolutionMaterial as a component and describes its two material fields under their own
 * names.
 */
#include "characters/actor/evolution_material.h"

namespace rivod {

RIVOD_COMPONENT(EvolutionMaterial, "EvolutionMaterial");

void EvolutionMaterial::Describe(engine::Fields<EvolutionMaterial>& fields) {
    fields.Add("Normal", &EvolutionMaterial::Normal).Add("Evolution", &EvolutionMaterial::Evolution);
}

}  // namespace rivod
