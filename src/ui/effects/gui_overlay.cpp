/*
 * Puts one shared overlay material on the texts and images of a hierarchy. OnCreate only checks
 * that the material can be loaded and logs an error if not. OnStart fetches it again and assigns
 * it.
 */
#include "ui/effects/gui_overlay.h"

#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/raw_image.h"
#include "engine/canvas/graphics/text.h"
#include "engine/render/material.h"
#include "ui/effects/material_tool.h"

namespace rivod {
namespace {

constexpr char kOverlayMaterial[] = "Material/MatOverlay";

}  // namespace

RIVOD_COMPONENT(AddGUIOverlayShader, "AddGUIOverlayShader");

void AddGUIOverlayShader::OnCreate() {
    if (!MaterialTool::LoadFromResource(kOverlayMaterial)) {
        base::LogError("!!!AddGUIOverlayShader Error: Shader(UI/Overlay) not find!!!");
    }
}

void AddGUIOverlayShader::OnStart() {
    const auto overlay = MaterialTool::LoadFromResource(kOverlayMaterial);
    // Inactive graphics are included, but those added after the start keep their own material.
    for (const auto graphic : GetComponentsInChildren<engine::Graphic>(true)) {
        // Graphics of other kinds are left as they are.
        if (graphic.As<engine::Text>() || graphic.As<engine::Image>() || graphic.As<engine::RawImage>()) {
            graphic->SetMaterial(overlay);
        }
    }
}

}  // namespace rivod
