#pragma once

#include <string>

#include "engine/core/component.h"

namespace rivod {

class UI_ResUpdate_Panel_Update;
enum class UIResUpdateStateEnum;

/// Brings the resources up to date, from the end of the logo until the login panel releases it. It decides which local
/// copy is newest and how bundles are read, then opens the update screen. What it finds out lives on in BundleSources
/// and LocalStore, and its static operations work without it. The component's life is in resource_update_module.cpp,
/// the operations on the store in resource_update_store.cpp.
class ResourceUpdateModule : public engine::Component {
public:
    /// Empty before the update and after its release.
    static engine::Handle<ResourceUpdateModule> GetInst();
    /// Empty while there is no update screen.
    static engine::Handle<UI_ResUpdate_Panel_Update> Screen();
    // These two do nothing without one.
    static void ChangeUIState(UIResUpdateStateEnum state);
    static void SetUIText(const std::string& description, const std::string& detail = {});
    /// Closes the update screen and destroys the module.
    static void ReleaseModule();

    /// Whether the installed package lacks resources that have yet to be downloaded.
    static bool IsMiniClient();
    static void SetMiniClient(bool mini);
    static bool IsIOSSPMode();
    static void SetIOSSPMode(bool on);

    /// Deletes the files directly in the store, and forgets the notice versions and what the store was set up for.
    static void DeleteLocalCache();
    /// Asks first. Afterwards the update begins again: through the login manager with `isLogin`, else in place.
    static void DeleteLocalCacheDialog(bool isLogin);

    /// Gives the client settings the package's version data, whatever the store holds.
    static void ReadSPathVersinFile();
    /// Reads what the store holds, unless it has yet to be unpacked.
    static void ReadStore();
    /// Unpacks the package on a first run, and records that the store belongs to this version code.
    static engine::Routine PrepareStore();
    /// A start that failed, because the scripts or the resident bundles did not load, is remembered in the store until
    /// a start succeeds, kills included. The launch after it compares the store with the server's files.txt as a
    /// patch does, so that a server that has been mended mends the store.
    static void NoteFailedStart(bool failed);
    static bool HasFailedStart();

    /// The patch server's base URL.
    const std::string& Url() const { return m_url; }
    void SetUrl(std::string url) { m_url = std::move(url); }
    /// Starts the bundle start-up; IsDown turns true when it has loaded the resources.
    void StartCheckABFile();
    bool IsDown() const { return m_isDown; }

    /// Runs the download step again.
    void TryDownload();
    /// The same with a new bundle start-up.
    void ReDownload();
    void ReConnectServerAndDownload();
    /// Begins the update again from the connect step, with the store as it is and nothing that this one loaded.
    void LaunchAgain();

private:
    void OnCreate() override;
    void OnStart() override;

    void ChooseLocalCopy();
    engine::Routine ShowLogin();
    void ShowUpdate();
    void StopUpdate();
    void RestartWithoutCache();
    engine::Routine Reset();

    engine::Handle<UI_ResUpdate_Panel_Update> m_UI_Ctrl;
    std::string m_url;
    bool m_isDown = false;
};

}  // namespace rivod
