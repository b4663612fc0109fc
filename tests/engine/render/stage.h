/*
 * Sets up small scenes for picture tests by writing a component as text, spawning it and returning
 * the component. The helpers build on each other: a quad is a mesh whose material is written from
 * a shader name and a colour, and a mesh or camera is one component handed to Add. Position and
 * scale are set on the transform afterwards, as the text holds neither.
 */
#pragma once

#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "support/content.h"
#include "support/picture_test.h"

namespace rivod::test {

/// A blue screen of 100 x 100 that shows x and y from -5 to 5: world (0, 0) is pixel (50, 50), and a unit 10 pixels.
class Stage : public PictureTest {
protected:
    // Fields passed in replace the blue background, they do not join it.
    static engine::Handle<engine::Camera> AddCamera(std::string_view fields = R"("backgroundColor": "#0000ff")") {
        const auto camera = Add<engine::Camera>("Camera", R"("orthographic": true, )" + std::string(fields));
        camera->GetTransform()->SetPosition({0, 0, -10});
        return camera;
    }

    template <class T>
    static engine::Handle<T> Add(std::string_view type, std::string_view fields) {
        // Doubled braces come out single: type Camera with the field "a": 1 gives {"components":
        // [{"type": "Camera", "a": 1}]}.
        return Spawn(base::Format(R"({{"components": [{{"type": "{0}", {1}}}]}})", type, fields))->GetComponent<T>();
    }

    // The mesh name is quoted here but the material is not, so it must bring its own braces or
    // quotes. At scale 4 a mesh one unit wide covers 40 pixels.
    static engine::Handle<engine::MeshRenderer> AddMesh(std::string_view mesh, std::string_view material,
                                                        engine::Vector3 position = {}, float scale = 4) {
        const auto renderer = Add<engine::MeshRenderer>(
            "MeshRenderer", base::Format(R"("mesh": "{0}", "material": {1})", mesh, material));
        renderer->GetTransform()->SetLocalPose(position, {}, engine::Vector3::One() * scale);
        return renderer;
    }

    static engine::Handle<engine::MeshRenderer> AddQuad(std::string_view color, engine::Vector3 position = {},
                                                        std::string_view shader = "Unlit") {
        return AddMesh("Quad", base::Format(R"({{"shader": "{0}", "_Color": "{1}"}})", shader, color), position);
    }

    static std::shared_ptr<engine::Material> MaterialOf(std::string_view shaderText) {
        return std::make_shared<engine::Material>(engine::Shader::Parse(shaderText));
    }

    /// Red and lime below, blue and white above; unfiltered.
    static std::shared_ptr<engine::Texture2D> FourColors() {
        auto texture = std::make_shared<engine::Texture2D>(2, 2);
        texture->SetFilter(engine::FilterMode::Point);
        texture->SetPixel(0, 0, engine::Color::Red());
        texture->SetPixel(1, 0, engine::Color::Green());
        texture->SetPixel(0, 1, engine::Color::Blue());
        texture->SetPixel(1, 1, engine::Color::White());
        return texture;
    }

    engine::Color32 Middle() { return ShootPixel(50, 50); }

    engine::Handle<engine::Camera> m_camera = AddCamera();
};

}  // namespace rivod::test
