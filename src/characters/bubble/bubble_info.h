#pragma once

#include <memory>
#include <string>

#include "base/delegate.h"
#include "engine/core/scene_object.h"
#include "framework/text/language_service.h"

namespace rivod::engine {
class Camera;
class Image;
class Outline;
class Shadow;
class Text;
}  // namespace rivod::engine

namespace rivod {

class CameraModule;
class ResourceUse;
struct BubbleKind;

enum class BubbbleTypeEnum {
    BUBBLE_INFO,
    BUBBLE_PLAYERNAME,
    BUBBLE_WORD,
    BUBBLE_VAXISTITLE,
    BUBBLE_CUSTOM,
    BUBBLE_DRAWCARD
};

constexpr auto EnumNames(BubbbleTypeEnum) {
    using enum BubbbleTypeEnum;
    return engine::Names<BubbbleTypeEnum>({{"BUBBLE_INFO", BUBBLE_INFO},
                                           {"BUBBLE_PLAYERNAME", BUBBLE_PLAYERNAME},
                                           {"BUBBLE_WORD", BUBBLE_WORD},
                                           {"BUBBLE_VAXISTITLE", BUBBLE_VAXISTITLE},
                                           {"BUBBLE_CUSTOM", BUBBLE_CUSTOM},
                                           {"BUBBLE_DRAWCARD", BUBBLE_DRAWCARD}});
}

/// A small piece of interface that floats over this object. Add it, set its kind and texts, and it builds itself on
/// the shared canvas as soon as its template is there, follows its anchor, and goes when this is disabled.
class BubbleInfo : public engine::Component {
public:
    using ObjectAction = base::Action<engine::Handle<engine::SceneObject>>;

    static void Describe(engine::Fields<BubbleInfo>& fields);

    /// The world-space canvas of all bubbles; made on first use, and kept across scene loads.
    static engine::Handle<engine::SceneObject> UICanvas_3D_Obj();
    static void SetUICanvas3DObjShow(bool show);
    /// Releases every bubble and the templates.
    static void ReleaseAllSubNode();
    /// Starts loading the templates of the fixed kinds, unless that has been done.
    static void PreLoadPrefab();
    static void PrefabDicClear();

    /// Makes this a bubble of the caller's own template, which `onLoaded` fills in.
    void Create3DUIByCustomPrefab(const std::string& nodeName, const std::string& prefabName, bool needOverlayShader,
                                  ObjectAction onLoaded);
    /// Destroys the built object now or in a second. It is built again only after this is disabled and enabled.
    void Release3DUI(bool isDelay);
    void RunUIObjLoadCompleteCallback();
    engine::Handle<engine::SceneObject> UIRootObj() const { return m_UIObj; }

    /// An empty text hides its element.
    void SetText(const std::string& title, const std::string& message);
    /// An id above 0 wins over the text.
    void SetTextID(int titleId, int messageId);
    void SetTitleGray(bool gray);
    int TitleType() const { return static_cast<int>(m_TitleIDType); }
    void SetTitleType(int type) { m_TitleIDType = static_cast<TextType>(type); }
    engine::Handle<engine::Text> TextTitle() const { return m_title; }
    /// Binds the text's outline and shadow too.
    void SetTextTitle(engine::Handle<engine::Text> text);

    void Set3DUIShowState(bool show);
    void SetCustomTrans(engine::Handle<engine::Transform> anchor) { m_CustomTrans = anchor; }
    /// True anchors the bubble at the head of this object's doll, if that has its model by the next placement.
    /// False makes this object the anchor again.
    void SetTransToHeadMarkPos(bool set);
    void CheckMainCameraCanView();
    bool CameraCanView() const { return m_cameraCanView; }

    BubbbleTypeEnum EBubbleType = BubbbleTypeEnum::BUBBLE_INFO;
    bool RotateSameCamera = false;
    /// Keeps its size on the screen; only together with RotateSameCamera.
    bool IsAutoSize = false;
    /// In the world.
    engine::Vector3 UIOffset;
    /// Added to the anchor's local angles when it does not face the camera.
    engine::Vector3 UIRotation;
    engine::Vector3 UIScale{1, 1, 1};
    /// Gets the built object of a fixed kind.
    ObjectAction LoadUIObjCompleteCall;
    /// The farthest that it is seen from; at 0 or less it is never hidden.
    float CheckCameraCanViewLength = 0;
    /// How far to either side of it the view must reach.
    float CheckCameraCanViewBound = 0.1f;
    bool isShowDebugLine = false;
    /// While it is clear, every frame tries to build the bubble.
    bool IsLoadOk = false;
    engine::Handle<engine::Image> ImageBG;
    engine::Handle<engine::Image> ImageBGGray;

private:
    struct CustomTemplate {
        std::string nodeName;
        std::string prefabName;
        ObjectAction onLoaded;
        /// Null until the load starts, and again once the bubble is released.
        std::shared_ptr<ResourceUse> use;
    };

    void OnStart() override { Create3DUI(); }
    void OnUpdate() override;
    void OnDisable() override;
    void OnDestroy() override { Release3DUI(false); }

    void Create3DUI();
    void Build(engine::Handle<engine::SceneObject> prefab, const std::string& name);
    void BindElements(const BubbleKind& kind);
    void OnCustomLoaded(engine::Handle<engine::SceneObject> prefab);
    void DestroyUIObj();

    void UpdateText();
    void ApplyGray();

    void Place();
    engine::Handle<engine::Camera> ModuleCamera();
    engine::Handle<engine::Transform> Anchor();
    bool IsSeenBy(const engine::Camera& camera) const;

    TextType m_TitleIDType = TextType::INTERFACE;
    int m_TitleID = 0;
    std::string m_Title = "Title";
    TextType m_MessageIDType = TextType::INTERFACE;
    int m_MessageID = 0;
    std::string m_Message = "Message";
    bool m_NeedOverlayShader = false;
    bool m_TryGray = false;
    bool m_IsGray = false;
    CustomTemplate m_custom;

    engine::Handle<engine::SceneObject> m_UIObj;
    engine::Handle<engine::Text> m_title;
    engine::Handle<engine::Text> m_grayTitle;
    engine::Handle<engine::Text> m_message;
    engine::Handle<engine::Text> m_grayMessage;
    engine::Handle<engine::Outline> m_titleOutline;
    engine::Handle<engine::Shadow> m_titleShadow;

    std::shared_ptr<CameraModule> m_CamModule;
    engine::Handle<engine::Transform> m_CustomTrans;
    bool m_IsSetTransToHeadMarkPos = false;
    bool m_IsShowUIObj = true;
    bool m_cameraCanView = false;
};

}  // namespace rivod
