#include "login/services/brenk_share_manager.h"

#include "base/files.h"
#include "engine/core/core.h"
#include "engine/platform/application.h"
#include "engine/platform/screen.h"
#include "engine/render/texture.h"
#include "resources/bundle_objects.h"
#include "resources/resource_manager.h"

namespace rivod {
namespace {

using HostFramework::ResourceManager;

constexpr char kTemplate[] = "ShareManager";
constexpr engine::Vector2 kMenuPosition{100, 100};

std::string PictureFile() {
    return engine::Application::PersistentDataPath() + "/ScreenShot.png";
}

engine::Routine TakePicture(base::Action<> before, base::Action<> after) {
    before();
    co_await engine::EndOfFrame{};
    // Whatever the script has hidden must come back, picture or not.
    base::Guarded([] {
        engine::Texture2D picture(engine::Screen::Width(), engine::Screen::Height(), engine::TextureFormat::RGB24);
        picture.ReadPixels({{}, engine::Screen::Size()});
        base::WriteFileAtomically(PictureFile(), picture.EncodePng());
    });
    after();
}

}  // namespace

RIVOD_COMPONENT(BrenkShareManager, "BrenkShareManager");

void BrenkShareManager::OnCreate() {
    _async_id = ResourceManager::LoadPrefabAsync(kTemplate, engine::Bind(this, &BrenkShareManager::OnTemplateLoaded));
}

void BrenkShareManager::OnDestroy() {
    if (_async_id == 0 || engine::Runtime::Current().IsQuitting()) return;
    ResourceManager::CloseCallBack(_async_id);
    ResourceManager::ReleaseResource(kTemplate);
}

void BrenkShareManager::OnTemplateLoaded(engine::Handle<engine::SceneObject> original) {
    const auto instance = InstantiateObject(original, "ShareService", GetTransform());
    if (!instance) return;
    ssdk = instance->GetComponent<engine::ShareService>();
    ssdk->onResult = &OnShareResultHandler;
}

void BrenkShareManager::OpenSomeChange(const std::optional<std::vector<int>>& hiddenPlatforms, const std::string& text,
                                       base::Action<> beforePicture, base::Action<> afterPicture) {
    if (!hiddenPlatforms) return;
    StartRoutine(TakePicture(std::move(beforePicture), std::move(afterPicture)));

    engine::ShareContent content{text, PictureFile(), engine::ShareContent::Type::Image, {}};
    for (const int platform : *hiddenPlatforms) {
        content.hiddenPlatforms.push_back(std::to_string(platform));
        base::Log("隐藏的平台id为:{0}", platform);
    }
    if (ssdk) ssdk->ShowPlatformMenu({}, content, kMenuPosition);
}

void BrenkShareManager::OnShareResultHandler(int, engine::ShareState state, int, const base::Json&) {
    switch (state) {
        case engine::ShareState::Success: return base::Log("分享成功");
        case engine::ShareState::Failure: return base::Log("分享失败");
        case engine::ShareState::Cancel: return base::Log("分享操作被取消");
    }
}

}  // namespace rivod
