#pragma once

#include <memory>
#include <optional>

#include "engine/core/core.h"
#include "ui/root/image_sprites.h"

namespace rivod::engine {
class Camera;
class Sprite;
class Texture2D;
}  // namespace rivod::engine

namespace rivod {

/// Small interface chores. A `subPath` leads from the object to the image; empty means the object itself.
class UITools : public engine::Component {
public:
    using Node = engine::Handle<engine::SceneObject>;

    static void SetImageSpriteGo(Node object, UIConfigTypeEnum type, int id, std::string_view subPath = {});
    /// For a button that swaps sprites. The state is 0 for highlighted, 1 for pressed and 2 for disabled.
    static void SetButtonSpriteState(Node button, UIConfigTypeEnum type, int id, int state);

    /// Whether the image is now gray.
    static bool SetGrayImageType(engine::Handle<engine::Image> image, bool gray);
    static void SetGrayImageGo(Node object, bool gray, std::string_view subPath = {});
    /// Shows the button's disabled sprite, or its own again. It goes on taking clicks.
    static void SetButtonGray(Node button, bool gray);

    // Both also write "capture/ScreenShot.png" into the persistent folder, as a script's file, and throw Error when
    // they can't.
    static std::shared_ptr<engine::Texture2D> CaptureScreen(engine::Rect rect);
    static std::shared_ptr<engine::Texture2D> CaptureCamera(engine::Camera& camera, engine::Rect rect);

    /// Without a parent, among all active objects. With `active`, what it finds is switched on or off.
    static Node GetObjByFindChild(engine::Handle<engine::Transform> parent, std::string_view path,
                                  std::optional<bool> active = {});
    /// The type may be named with or without its namespace.
    static engine::Handle<engine::Component> GetComponentByFindChild(engine::Handle<engine::Transform> parent,
                                                                     std::string_view path, std::string_view typeName);

    /// Of the active ones.
    static void SetImagesColorInChildren(Node object, engine::Color color);
    static void SetRectSize(Node widget, float width, float height);

    static void SetEnableUIEvent(bool enabled);
    /// Switches the interface's camera and its input together.
    static void HideAllUI(bool hide);
};

/// The two looks of a button, as SetButtonGray first found them.
class UIButtonHelper : public engine::Component {
public:
    static void Describe(engine::Fields<UIButtonHelper>& fields);

    std::shared_ptr<engine::Sprite> normal;
    std::shared_ptr<engine::Sprite> gray;
};

}  // namespace rivod
