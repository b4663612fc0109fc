#pragma once

#include <string>
#include <vector>

#include "base/delegate.h"
#include "engine/core/component.h"
#include "engine/math/math.h"

namespace rivod::engine {

struct ShareContent {
    enum class Type { Text = 1, Image = 2 };

    std::string text;
    std::string imagePath;
    Type type = Type::Text;
    /// The ids of platforms to leave out of the menu.
    std::vector<std::string> hiddenPlatforms;
};

enum class ShareState { Success = 1, Failure = 2, Cancel = 3 };

/// Shares on social platforms. Content brings the component; the desktop's is "DesktopShare".
class ShareService : public Component {
public:
    /// Lets the player pick one of `platforms` or, when that is empty, of all. Gives the request's id.
    virtual int ShowPlatformMenu(const std::vector<int>& platforms, const ShareContent& content, Vector2 position) = 0;

    /// In a later frame: the request's id, how it ended, the platform and what that has answered.
    base::Action<int, ShareState, int, const base::Json&> onResult;
};

}  // namespace rivod::engine
