#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "base/delegate.h"
#include "engine/core/scene_object.h"

namespace rivod::engine {
class Animation;
class Camera;
class NavAgent;
class RawImage;
class RenderTexture;
}  // namespace rivod::engine

namespace rivod {

class HostActorCtrl;
class ResourceUse;

/// None loads no model and UIShowRt draws it into a texture; the others are labels for scene code.
enum class DollTypeEnum {
    None,
    Player,
    Pet,
    Monster,
    Treasure,
    ExploreArea,
    OtherPlayer,
    OtherTarget,
    UIShow,
    UIShowRt,
    Npc
};

/// What doll to make, and where.
struct DollOptions {
    std::string modelName;
    /// In percent.
    int modelScale = 100;
    std::string nodeName;
    engine::Handle<engine::Transform> root;
    // The synchronous build ignores these two.
    engine::Vector3 localPosition;
    engine::Vector3 localEulerAngles;
    DollTypeEnum type = DollTypeEnum::None;
    bool addNavAgent = false;
    /// Puts the model on the layer "UI".
    bool isUIShow = false;
    /// Counts only together with an agent.
    bool addCollider = false;
    /// Gives the doll a camera of its own, which is its root when no other is given.
    bool isRTMode = false;
    int rtWidth = 500;
    int rtHeight = 500;
};

/// One character in a scene or a panel. Its object, the node, is what scene code moves, turns and taps; the model is a
/// pooled object elsewhere in the tree, glued to the node in every frame.
class DollControl : public engine::Component {
public:
    using LoadedAction = base::Action<engine::Handle<DollControl>>;

    /// From a pool that exists already.
    static engine::Handle<DollControl> CreateDoll(const DollOptions& options);
    /// `onLoaded` runs also when no model came, and never for the type None or an empty model name. For a model that
    /// is loaded already it runs before this returns, with agent and collider in place.
    static engine::Handle<DollControl> CreateDollAsync(const DollOptions& options, LoadedAction onLoaded = {});
    /// CreateDollAsync in two steps, for a caller that must know the doll before `onLoaded` can run.
    static engine::Handle<DollControl> CreateUnloaded(const DollOptions& options);
    void LoadModel(LoadedAction onLoaded);

    /// Replaces the model. A load that is still pending is dropped, with its action.
    void TryReCreateDoll(const std::string& modelName, int modelScale, LoadedAction onLoaded = {});
    /// Returns the model to its pool, or drops its load.
    void DeleteModel();
    /// Returns the model or drops its load, and destroys the node. Destroying the node does the same.
    void Release();
    /// Leaves the actor to its death sequence, and destroys the node.
    void Die(bool isTreasure);

    // These three are empty while there is no model.
    engine::Handle<HostActorCtrl> ActorCtrl() const { return m_ActorCtrl; }
    engine::Handle<engine::SceneObject> ModelObj() const { return m_ModelObj; }
    engine::Handle<engine::Animation> AniCtrl() const { return m_AniCtrl; }
    /// The node; empty once the doll is released or dead.
    engine::Handle<engine::SceneObject> DollObj() const { return m_DollObj; }
    engine::Handle<engine::NavAgent> NavAgent() const { return m_NavAgent; }
    /// The object of the image that shows the render texture.
    engine::Handle<engine::SceneObject> TextureRTObj() const;
    bool IsLoading() const;
    /// Ignored while an actor is held.
    void SetActorCtrl(engine::Handle<HostActorCtrl> actor);

    // Positions are in the world; rotations and scales are local unless it says otherwise.
    void SetPosOffset(engine::Vector3 offset);
    void SetPosRotScale(engine::Vector3 position, engine::Quaternion rotation, engine::Vector3 scale);
    void SetRot(engine::Vector3 eulerAngles);
    /// Leaves the agent disabled, or else enabled and warped there.
    void SetPosRot(engine::Vector3 position, engine::Quaternion rotation, bool disableAgent);
    /// The yaw is in the world.
    void SetBornPos(engine::Vector3 position, float yaw);

    // What these three set before the model has arrived is applied when it does.
    void SetModelActive(bool active);
    /// Of the model's whole tree; it is also all that the doll's camera sees.
    void SetLayerID(int layer);
    void SetLayerID(std::string_view layerName);
    /// Hands the model to another mover, or takes it back. With `setPosition` the one who takes over starts where the
    /// other was.
    void SetCustomCtrlModel(bool custom, bool setPosition);

    /// For a render texture that is made later.
    void SetRTWidthAndHeight(int width, int height);
    /// Hides the image until there is a texture to show in it.
    void SetImageRT(engine::Handle<engine::RawImage> image, bool needMask);

    std::string ModelName;
    DollTypeEnum DollType = DollTypeEnum::None;
    /// Whether the model is glued in every frame.
    bool IsUpdate = true;
    int ModelScale = 100;
    /// The height of the head bubbles, in percent of the node's scale.
    int HPOffsetY = 100;
    bool IsUIShow = false;
    bool IsCustomCtrlModel = false;

private:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

    static engine::Handle<DollControl> CreateNode(const DollOptions& options);
    void AddAgentAndCollider(const DollOptions& options);
    bool WantsModel() const;
    void OnModelArrived(engine::Handle<HostActorCtrl> actor);
    void Hold(engine::Handle<HostActorCtrl> actor);
    void RestoreModelForPool();
    void ForgetModel();
    void DestroyNode();
    void Glue();
    void WarpAgent(engine::Vector3 position);

    // The portrait in a render texture.
    /// Loads, once for all dolls, the material of the images that show the portraits.
    static void PrepareImageMaterial();
    engine::Handle<engine::Camera> OwnCamera();
    void StepRenderTexture();
    void ReleaseRenderTexture();

    engine::Handle<HostActorCtrl> m_ActorCtrl;
    engine::Handle<engine::Animation> m_AniCtrl;
    engine::Handle<engine::SceneObject> m_ModelObj;
    engine::Handle<engine::SceneObject> m_DollObj;
    engine::Handle<engine::NavAgent> m_NavAgent;

    std::shared_ptr<ResourceUse> m_modelUse;
    bool m_hideOnArrival = false;
    /// -1 leaves the model on its own.
    int m_iLayerID = -1;

    std::shared_ptr<engine::RenderTexture> m_texRT;
    engine::Handle<engine::RawImage> m_imageRT;
    int m_RT_width = 500;
    int m_RT_height = 500;
    bool m_MatNoAlpha_NeedMask = true;
    bool m_hasCamera = false;
};

}  // namespace rivod
