#pragma once

#include <memory>
#include <vector>

#include "engine/core/handle.h"

namespace rivod::engine {
class Image;
class Sprite;
}  // namespace rivod::engine

namespace rivod {

/// The pictures of the built-in folder "LoadingImg", shown in turn on an image. A picture's number follows the first
/// "_" of its name: 0 and below is the "first" picture, 1 leads the rotation, and the others follow as listed.
class LoadingPictures {
public:
    void Load(engine::Handle<engine::Image> image);
    void SetInterval(float seconds) { m_ShowNextLoadingImgTime = seconds; }

    /// Unless `immediately`, the interval is counted from now.
    void StartPlayLoadingImage(bool immediately);
    void PausePlayLoadingImage() { m_CanShowLoadingImg = false; }
    /// Does nothing while the rotation is paused.
    void ShowNextLoadingImage();
    void ShowFirstLoadingImage() { Show(m_first); }
    void Update();

private:
    void Show(const std::shared_ptr<engine::Sprite>& picture);

    engine::Handle<engine::Image> m_image;
    std::shared_ptr<engine::Sprite> m_first;
    std::vector<std::shared_ptr<engine::Sprite>> m_rotation;
    std::size_t m_NowShowImgIndex = 0;
    float m_ShowNextLoadingImgTime = 2;
    double m_LastShowLoadingImgTime = 0;
    bool m_CanShowLoadingImg = false;
};

}  // namespace rivod
