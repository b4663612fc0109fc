#pragma once

#include <string>

#include "base/delegate.h"
#include "engine/core/routine.h"

/// How the launch speaks to the player. Its boxes have no title and the default labels, are unique and pushed, and
/// close before their action runs.
namespace rivod::prompts {

/// Ids of the built-in texts.
enum Text {
    kNoGroup = 101,
    kNoNetwork = 102,
    kServerListFailed = 103,
    kConnecting = 104,
    kLoadFailed = 105,
    kCannotUpdate = 108,
    kClearCache = 109,
    kClearCacheQuestion = 110,
    kUpdating = 201,
    kUpdatingFiles = 202,
    kLoading = 205,
    kUnpacking = 206,
    kReinstall = 208,
    kFirstLink = 209,
    kSecondLink = 210,
    kPatchSize = 301,
    kForcedUpdateTitle = 302,
    kForcedUpdateContent = 303,
    kForcedUpdateButton = 304,
};
std::string Get(Text text);

void ShowOk(const std::string& text, base::Action<> onOk = {});
void ShowOkCancel(const std::string& text, base::Action<> onOk, base::Action<> onCancel);
/// A box without buttons, which a tap anywhere closes.
void ShowTip(const std::string& text);
void ClearAll();

// The update screen's pictures, when there is a screen.
void PausePictures();
void ResumePictures();
/// Pauses the pictures, shows an OK box and waits for the player.
engine::Routine AwaitOk(std::string text, bool resumePictures = true);

}  // namespace rivod::prompts
