/*
 * Keeps three rendering quality settings in one shared QualityState service. The setters bring a
 * value into range rather than refuse it, so a getter returns what was stored, not what was asked:
 * 16 samples become 8, 5 halvings become 3, and a shader LOD of -1 becomes 0.
 */
#include "engine/render/quality.h"

#include "engine/core/runtime.h"
#include "engine/math/scalar.h"

namespace rivod::engine {
namespace {

constexpr int kMaxSamples = 8;
constexpr int kMaxHalvings = 3;

struct QualityState {
    int samples = 0;
    int textureLimit = 0;
    int shaderLod = std::numeric_limits<int>::max();
};

}  // namespace

int Quality::AntiAliasing() {
    return Service<QualityState>().samples;
}

void Quality::SetAntiAliasing(int samples) {
    Service<QualityState>().samples = Clamp(samples, 0, kMaxSamples);
}

int Quality::TextureLimit() {
    return Service<QualityState>().textureLimit;
}

void Quality::SetTextureLimit(int halvings) {
    Service<QualityState>().textureLimit = Clamp(halvings, 0, kMaxHalvings);
}

int Quality::MaximumShaderLod() {
    return Service<QualityState>().shaderLod;
}

void Quality::SetMaximumShaderLod(int lod) {
    Service<QualityState>().shaderLod = std::max(lod, 0);
}

}  // namespace rivod::engine
