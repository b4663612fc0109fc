#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "characters/actor/anim_type.h"
#include "characters/doll/doll_control.h"

namespace rivod::engine {
class Light;
}

namespace rivod {

/// Shows models in panels: standing in the panel itself, on side 1 (layer "UI") or side 2 ("UI2"), each side with a
/// light of its own; or drawn into the texture of a raw image. Each is known by its doll's instance id. Calls with an
/// unknown id or side do nothing. Hold one by shared_ptr.
class ShowUIModel : public std::enable_shared_from_this<ShowUIModel> {
public:
    using Node = engine::Handle<engine::Transform>;
    using ObjectAction = base::Action<engine::Handle<engine::SceneObject>>;

    static std::shared_ptr<ShowUIModel> GetInst();

    /// Turned towards the other side. The offsets are canvas units, y downwards.
    int CreateUIModel(int side, const std::string& modelName, int scale, int xOffset, int yOffset, Node root);
    int CreateUIModel(int side, const std::string& modelName, int scale, int xOffset, int yOffset, Node root,
                      engine::Vector3 rotation);
    /// Without a root the position is from the model's camera. The id is known only from when the model has loaded,
    /// which is when `onComplete` gets the doll's node.
    int CreateUIModelRT(int side, const std::string& modelName, bool needAddLight, int scale, engine::Vector3 position,
                        engine::Vector3 rotation, Node root, int width, int height,
                        engine::Handle<engine::RawImage> image, bool needMask, ObjectAction onComplete);
    void RemoveModelDoll(int id);
    void ClearAllModeDoll();

    void SetPosAndRot(int id, engine::Vector3 position, engine::Quaternion rotation, engine::Vector3 scale);
    void SetRot(int id, float yaw);
    void SetModelActive(int id, bool active);
    void IsSetCustomCtrlModel(int id, bool custom);
    engine::Handle<engine::SceneObject> GetModelObj(int id) const;
    engine::Handle<engine::SceneObject> GetTextureRTObj(int id) const;

    /// Idles afterwards, except after SPE_IDLE.
    void ModelPlayAnimation(int id, AnimType type);
    void DollControlPlayAnimation(engine::Handle<engine::SceneObject> node, AnimType type);
    /// -1 while there is no model.
    float GetModelAnimationLength(int id, AnimType type) const;

    // The lights of render-texture models go by 100 + their side.
    void SetLightOn(int side, bool on);
    /// Light does not bounce in this engine, so the last value changes nothing.
    void ModifyLight(int side, float intensity, float bounceIntensity);
    void ModifyLightTrans(int side, const engine::Transform& like);
    void ModifyLightRotation(int side, engine::Vector3 eulerAngles);

    /// For scripts.
    float ModelScaleSize = 4;

private:
    struct SharedLight {
        engine::Handle<engine::Light> light;
        std::vector<int> users;
    };

    engine::Handle<DollControl> FindDoll(int id) const;
    engine::Handle<HostActorCtrl> FindActor(int id) const;
    engine::Handle<engine::Light> FindLight(int key) const;
    void UseSideLight(int side, int id);
    void AddTextureLight(int side, int id);
    void DropLightUse(int id);

    std::map<int, SharedLight> m_lights;
    std::map<int, engine::Handle<DollControl>> m_DollDic;
};

}  // namespace rivod
