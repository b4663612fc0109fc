/*
 * Plays the share menu on the desktop without showing one. A request is recorded and numbered, and
 * a later frame reports how it ended under that number, always with platform 0 and an empty
 * answer. The prescribed outcome and the presence of the image decide the state together.
 */
#include "engine/platform/vendor/share_service.h"

#include "engine/core/core.h"
#include "engine/platform/vendor/desktop_vendor.h"

namespace rivod::engine {
namespace {

class DesktopShare final : public ShareService {
public:
    int ShowPlatformMenu(const std::vector<int>& platforms, const ShareContent& content, Vector2 position) override {
        auto& vendor = Service<DesktopVendor>();
        const base::Json::Array offered(platforms.begin(), platforms.end());
        const base::Json::Array hidden(content.hiddenPlatforms.begin(), content.hiddenPlatforms.end());
        vendor.Record("share.ShowPlatformMenu", {offered, content.text, content.imagePath,
                                                 static_cast<int>(content.type), hidden, position.x, position.y});
        // The component may be destroyed before the answer runs, hence the handle and its test.
        // The image path is copied because `content` is the caller's. Ids start at 1.
        vendor.AnswerLater([self = Handle(this), request = ++m_requests, image = content.imagePath] {
            if (self) self->onResult(request, Share(image), 0, {});
        });
        return m_requests;
    }

private:
    static ShareState Share(const std::string& image) {
        using enum DesktopVendor::Outcome;
        const DesktopVendor::Outcome outcome = Service<DesktopVendor>().NextOutcome("share");
        if (outcome == Cancel) return ShareState::Cancel;
        // A share without an image has nothing to miss; a named file that doesn't exist turns even
        // a prescribed success into a failure.
        const bool complete = image.empty() || std::filesystem::exists(image);
        return outcome == Success && complete ? ShareState::Success : ShareState::Failure;
    }

    int m_requests = 0;
};

RIVOD_COMPONENT(DesktopShare, "HostEngine.DesktopShare");

}  // namespace
}  // namespace rivod::engine
