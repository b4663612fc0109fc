/*
 * Sorts a folder of numbered sprites into a first picture and a rotation, and puts the next one on
 * an image whenever the interval has run out. Update and a direct call both go through
 * ShowNextLoadingImage, so a manual step restarts the interval too.
 */
#include "launch/screens/loading_pictures.h"

#include "base/numbers.h"
#include "engine/assets/bundle.h"
#include "engine/canvas/graphics/image.h"
#include "engine/core/time.h"
#include "engine/render/sprite.h"

namespace rivod {

void LoadingPictures::Load(engine::Handle<engine::Image> image) {
    m_image = image;
    for (const auto& asset : engine::builtin::LoadFolder("LoadingImg", &engine::IsKind<engine::Sprite>)) {
        // "Loading_3" gives 3. Without a "_", find returns npos, and adding 1 wraps to 0, so the
        // whole name is parsed.
        const auto number = base::ParseInt(asset->Name().substr(asset->Name().find('_') + 1));
        if (!number) continue;
        auto picture = std::static_pointer_cast<engine::Sprite>(asset);
        if (*number <= 0) {
            m_first = std::move(picture);
        } else {
            // Only 1 goes to the front: pictures listed as 3, 1, 2 rotate as 1, 3, 2.
            m_rotation.insert(*number == 1 ? m_rotation.begin() : m_rotation.end(), std::move(picture));
        }
    }
}

void LoadingPictures::StartPlayLoadingImage(bool immediately) {
    m_CanShowLoadingImg = true;
    // With `immediately` the old time stays, so the next Update shows a picture at once if the
    // interval has already run out.
    if (!immediately) m_LastShowLoadingImgTime = engine::Time::Realtime();
}

void LoadingPictures::ShowNextLoadingImage() {
    if (!m_CanShowLoadingImg || m_rotation.empty()) return;
    Show(m_rotation[m_NowShowImgIndex]);
    m_NowShowImgIndex = (m_NowShowImgIndex + 1) % m_rotation.size();
    m_LastShowLoadingImgTime = engine::Time::Realtime();
}

void LoadingPictures::Update() {
    if (engine::Time::Realtime() - m_LastShowLoadingImgTime > m_ShowNextLoadingImgTime) ShowNextLoadingImage();
}

void LoadingPictures::Show(const std::shared_ptr<engine::Sprite>& picture) {
    if (!m_image || !picture) return;
    m_image->SetColor({1, 1, 1, 1});
    m_image->SetSprite(picture);
}

}  // namespace rivod
