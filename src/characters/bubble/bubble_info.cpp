/*
 * Builds a bubble from a template, binds its texts and backgrounds, and takes it down again. A
 * fixed kind polls the stage in each update until its template has arrived, while a custom one
 * starts its own load and is built from the callback. Texts, ids and the wish for gray are kept in
 * members, so they can be set before anything is built and are applied by UpdateText afterwards.
 * Disabling releases the object and clears IsLoadOk, which lets the next update build it anew.
 */
#include "characters/bubble/bubble_info.h"

#include <algorithm>

#include "characters/bubble/bubble_stage.h"
#include "characters/resource_use.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/events/graphic_raycaster.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/mesh_effects.h"
#include "engine/canvas/graphics/text.h"
#include "engine/core/core.h"
#include "engine/tween/action_task.h"
#include "resources/bundle_objects.h"
#include "resources/resource_manager.h"
#include "ui/effects/gui_overlay.h"
#include "ui/tools/ui_tools.h"

namespace rivod {
namespace {

using engine::Handle;
using engine::SceneObject;

// Seconds that a delayed release leaves the built object standing.
constexpr float kReleaseDelay = 1;

template <class T>
Handle<T> ElementOf(const SceneObject& bubble, std::string_view path) {
    const Handle<engine::Transform> child = path.empty() ? nullptr : bubble.GetTransform()->Find(path);
    return child ? child->GetComponent<T>() : nullptr;
}

/// The object that is shown or hidden for a background: a title's backgrounds take their whole group along.
SceneObject& LookOf(const engine::Image& background, BubbbleTypeEnum type) {
    // For a title the image Node_BubbleBG/Image_BubbleBG yields Node_BubbleBG, which also holds
    // Text_Title, so text and background switch together.
    const Handle<engine::Transform> group = background.GetTransform()->Parent();
    return *(type == BubbbleTypeEnum::BUBBLE_VAXISTITLE && group ? group->Object() : background.Object());
}

/// An id above 0 replaces `text` by its row of the table.
void Write(engine::Text& element, std::string& text, TextType table, int id) {
    // The row is written back into the caller's string, so UpdateText can test the final text for
    // emptiness. It also means that the text stays when the id later returns to 0.
    if (id > 0) text = LanguageService::Instance()->GetFromFile(table, id);
    element.Object()->SetActive(!text.empty());
    if (!text.empty()) element.SetText(text);
}

}  // namespace

RIVOD_COMPONENT(BubbleInfo, "BubbleInfo");

void BubbleInfo::Describe(engine::Fields<BubbleInfo>& fields) {
    fields.Add("EBubbleType", &BubbleInfo::EBubbleType)
        .Add("RotateSameCamera", &BubbleInfo::RotateSameCamera)
        .Add("IsAutoSize", &BubbleInfo::IsAutoSize)
        .Add("UIOffset", &BubbleInfo::UIOffset)
        .Add("UIRotation", &BubbleInfo::UIRotation)
        .Add("UIScale", &BubbleInfo::UIScale)
        .Add("m_TitleIDType", &BubbleInfo::m_TitleIDType)
        .Add("m_TitleID", &BubbleInfo::m_TitleID)
        .Add("m_Title", &BubbleInfo::m_Title)
        .Add("m_MessageIDType", &BubbleInfo::m_MessageIDType)
        .Add("m_MessageID", &BubbleInfo::m_MessageID)
        .Add("m_Message", &BubbleInfo::m_Message)
        .Add("m_NeedOverlayShader", &BubbleInfo::m_NeedOverlayShader)
        .Add("CheckCameraCanViewLength", &BubbleInfo::CheckCameraCanViewLength)
        .Add("CheckCameraCanViewBound", &BubbleInfo::CheckCameraCanViewBound);
}

Handle<SceneObject> BubbleInfo::UICanvas_3D_Obj() {
    return BubbleStage::Current().CanvasObject();
}

void BubbleInfo::SetUICanvas3DObjShow(bool show) {
    BubbleStage::Current().SetShown(show);
}

void BubbleInfo::ReleaseAllSubNode() {
    BubbleStage::Current().ReleaseBubbles();
    PrefabDicClear();
}

void BubbleInfo::PreLoadPrefab() {
    BubbleStage::Current().LoadTemplates();
}

void BubbleInfo::PrefabDicClear() {
    BubbleStage::Current().ReleaseTemplates();
}

// Building comes before placing, so a bubble built in this update also gets its position in it.
void BubbleInfo::OnUpdate() {
    if (!IsLoadOk) Create3DUI();
    Place();
}

// m_TryGray is left alone: a rebuilt object starts out in its normal look, and the difference from
// m_IsGray makes UpdateText gray it again.
void BubbleInfo::OnDisable() {
    Release3DUI(false);
    IsLoadOk = m_IsGray = false;
}

void BubbleInfo::Create3DUI() {
    if (m_UIObj) return;
    if (EBubbleType == BubbbleTypeEnum::BUBBLE_CUSTOM) {
        // A use that is still held means that the load is running or has been done, so the updates
        // in between start no second one.
        if (m_custom.use || m_custom.prefabName.empty()) return;
        // The call below takes its names by reference and overwrites m_custom, hence the copy.
        const CustomTemplate last = m_custom;
        return Create3DUIByCustomPrefab(last.nodeName, last.prefabName, m_NeedOverlayShader, last.onLoaded);
    }
    const auto kind = std::ranges::find(kBubbleKinds, EBubbleType, &BubbleKind::type);
    const Handle<SceneObject> prefab = kind != kBubbleKinds.end() ? BubbleStage::Current().TemplateOf(*kind) : nullptr;
    // Without a template IsLoadOk stays clear, and the next update asks again.
    if (!prefab) return;

    IsLoadOk = true;
    // The kind can switch these settings on but not off, so a value set on the component survives.
    RotateSameCamera |= kind->facesCamera;
    IsAutoSize |= kind->autoSize;
    m_NeedOverlayShader |= kind->overlay;
    // BindElements searches the object made here, and UpdateText writes to the elements found
    // there, so the three calls must keep this order. The callback comes last and gets a bubble
    // with its texts filled in.
    Build(prefab, Name() + std::string(kind->nameSuffix));
    BindElements(*kind);
    UpdateText();
    RunUIObjLoadCompleteCallback();
}

void BubbleInfo::Build(Handle<SceneObject> prefab, const std::string& name) {
    BubbleStage& stage = BubbleStage::Current();
    m_UIObj = InstantiateObject(prefab, name, stage.CanvasObject()->GetTransform());
    if (m_NeedOverlayShader) m_UIObj->GetOrAddComponent<AddGUIOverlayShader>();
    if (!m_UIObj->GetComponent<engine::Canvas>()) {
        m_UIObj->AddComponent<engine::Canvas>()->SetOverrideSorting(true);
        m_UIObj->AddComponent<engine::GraphicRaycaster>();
    }
    // Stays hidden until Place has a camera and decides on visibility, so it does not show at the
    // template's own position.
    m_UIObj->SetActive(false);
    stage.Add(this);
}

void BubbleInfo::BindElements(const BubbleKind& kind) {
    SetTextTitle(ElementOf<engine::Text>(*m_UIObj, kind.title));
    m_message = ElementOf<engine::Text>(*m_UIObj, kind.message);
    ImageBG = ElementOf<engine::Image>(*m_UIObj, kind.background);
    m_grayTitle = ElementOf<engine::Text>(*m_UIObj, kind.grayTitle);
    m_grayMessage = ElementOf<engine::Text>(*m_UIObj, kind.grayMessage);
    ImageBGGray = ElementOf<engine::Image>(*m_UIObj, kind.grayBackground);
    if (ImageBGGray) LookOf(*ImageBGGray, EBubbleType).SetActive(false);
    // Only a title that has a background can turn gray.
    if (kind.background.empty()) m_titleOutline = {};
}

void BubbleInfo::SetTextTitle(Handle<engine::Text> text) {
    m_title = text;
    m_titleOutline = {};
    m_titleShadow = {};
    if (!text) return;
    m_titleOutline = text->GetComponent<engine::Outline>();
    // The outline can turn up among the shadows, so it is skipped and the first other one is kept.
    for (const auto shadow : text->Object()->GetComponents<engine::Shadow>()) {
        if (!m_titleShadow && shadow != m_titleOutline) m_titleShadow = shadow;
    }
}

void BubbleInfo::RunUIObjLoadCompleteCallback() {
    if (m_UIObj) LoadUIObjCompleteCall(m_UIObj);
}

void BubbleInfo::Create3DUIByCustomPrefab(const std::string& nodeName, const std::string& prefabName,
                                          bool needOverlayShader, ObjectAction onLoaded) {
    // The old use must be released before m_custom is replaced, or the new one would be given up
    // in its place.
    Release3DUI(false);
    // Shared by m_custom and the callback, so that a release during the load is known when the
    // prefab arrives.
    const auto use = std::make_shared<ResourceUse>(prefabName);
    m_custom = {nodeName, prefabName, std::move(onLoaded), use};
    EBubbleType = BubbbleTypeEnum::BUBBLE_CUSTOM;
    RotateSameCamera = IsAutoSize = true;
    m_NeedOverlayShader = needOverlayShader;
    HostFramework::ResourceManager::LoadPrefabAsync(prefabName,
                                                    [bubble = Handle(this), use](Handle<SceneObject> prefab) {
                                                        // The bubble may be gone by now. Its use is then
                                                        // released first, and the next line relies on Arrive
                                                        // refusing a released use before it touches the
                                                        // bubble.
                                                        if (!bubble) use->Release();
                                                        if (use->Arrive()) bubble->OnCustomLoaded(prefab);
                                                    });
}

void BubbleInfo::OnCustomLoaded(Handle<SceneObject> prefab) {
    // Set for a failed load too, which ends the attempts of OnUpdate.
    IsLoadOk = true;
    if (!prefab) return;
    Build(prefab, m_custom.nodeName);
    // Placed before the callback, so that with a camera at hand onLoaded receives an object
    // already in position. Its texts are left to onLoaded, as no elements are bound here.
    Place();
    m_custom.onLoaded(m_UIObj);
}

// With a delay just the destruction waits; the bindings, the custom use and the entry on the stage
// go at once.
void BubbleInfo::Release3DUI(bool isDelay) {
    if (isDelay) {
        engine::ActionTask::AfterDelay(kReleaseDelay, [this](const auto&) { DestroyUIObj(); })->SetOwner(this);
    } else {
        DestroyUIObj();
    }
    if (const auto use = std::exchange(m_custom.use, nullptr)) use->Release();
    m_title = m_message = {};
    ImageBG = {};
    // The stage is looked up and tested, so a release also works when there is none.
    if (auto* stage = engine::FindService<BubbleStage>()) stage->Remove(this);
}

void BubbleInfo::DestroyUIObj() {
    // The handle is emptied in the same step, so Place and UpdateText take the bubble for unbuilt
    // from here on.
    engine::Destroy(std::exchange(m_UIObj, {}));
}

void BubbleInfo::SetText(const std::string& title, const std::string& message) {
    m_Title = title;
    m_Message = message;
    UpdateText();
}

void BubbleInfo::SetTextID(int titleId, int messageId) {
    m_TitleID = titleId;
    m_MessageID = messageId;
    UpdateText();
}

void BubbleInfo::SetTitleGray(bool gray) {
    // Records the wish and refreshes on a change alone; before the build it simply waits in
    // m_TryGray.
    if (std::exchange(m_TryGray, gray) != gray) UpdateText();
}

void BubbleInfo::UpdateText() {
    if (!m_UIObj) return;
    if (m_IsGray != m_TryGray) ApplyGray();

    // A kind without a gray title keeps writing to its normal one.
    if (const Handle<engine::Text> title = m_IsGray && m_grayTitle ? m_grayTitle : m_title) {
        Write(*title, m_Title, m_TitleIDType, m_TitleID);
        if (m_Title.empty() && ImageBG) ImageBG->Object()->SetActive(false);
    }
    if (m_IsGray && m_grayMessage) {
        Write(*m_grayMessage, m_Message, m_MessageIDType, m_MessageID);
    } else if (m_message) {
        Write(*m_message, m_Message, TextType::INTERFACE, m_MessageID);
    }
}

void BubbleInfo::ApplyGray() {
    m_IsGray = m_TryGray;
    // With two backgrounds one look replaces the other; with a single one the image itself is
    // turned gray.
    if (ImageBG && ImageBGGray) {
        LookOf(*ImageBG, EBubbleType).SetActive(!m_IsGray);
        LookOf(*ImageBGGray, EBubbleType).SetActive(m_IsGray);
    } else if (ImageBG) {
        UITools::SetGrayImageType(ImageBG, m_IsGray);
    }
    // Both effects must be bound before either is switched; BindElements clears the outline to
    // keep a title out of this.
    if (m_titleOutline && m_titleShadow) {
        m_titleOutline->SetEnabled(!m_IsGray);
        m_titleShadow->SetEnabled(!m_IsGray);
    }
}

}  // namespace rivod
