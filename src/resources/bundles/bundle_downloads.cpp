/*
 * Fetches bundles over the web into the local store, one list entry per name. DownLoadAssetBundle
 * only queues; UpdateDownload has to be called repeatedly, and its polls start requests, restart
 * failed ones and record what arrived. A download that gives up raises a shared flag, which stops
 * all polling until the retry offer or Clear lowers it. Stored entries leave the list, and the
 * arrival of the platform's manifest is announced once the pass is over.
 */
#include "resources/bundles/bundle_downloads.h"

#include "base/error.h"
#include "base/log.h"
#include "base/strings.h"
#include "engine/assets/bundle.h"
#include "engine/assets/text_asset.h"
#include "engine/core/port.h"
#include "engine/platform/web_request.h"
#include "resources/download/http_downloader.h"
#include "resources/ports.h"
#include "resources/store/bundle_sources.h"
#include "resources/store/local_store.h"
#include "resources/store/store_paths.h"

namespace rivod {

/// One bundle on its way. Its body streams into the store and is hashed as it comes, so that no size that files.txt
/// claims makes it sit in memory; it is kept only when it matches its size and digest there.
class BundleDownloads::AssetBundleDownload {
public:
    // Pending also covers a try that has just failed and will be restarted by a later poll.
    enum class State { Pending, Stored, Failed };

    // The URL is fixed here, so a later change of the source affects only downloads queued after
    // it.
    AssetBundleDownload(std::string name, const std::string& baseUrl)
        : m_name(std::move(name)), m_url(baseUrl + engine::WebRequest::EscapePath(m_name)) {}

    const std::string& Name() const { return m_name; }
    bool IsManifest() const { return m_name == store::PlatformName(); }
    float GetProgress() const { return m_error.empty() && m_request ? m_request->Progress() : 0; }

    /// Restarts at most once. After Failed, the next poll begins a new round of tries.
    State Poll() {
        // An exception ends the round at once, whatever restarts are left. Only a reason left in
        // m_error, by the request or by Keep, leads to another try.
        try {
            if (m_error.empty() && Advance()) return State::Stored;
        } catch (const std::exception& error) {
            base::LogError(error.what());
            return Fail(error.what());
        }
        if (m_error.empty()) return State::Pending;

        base::LogWarning("[AssetBundleLoad]{0} from {1}: {2},retry:{3}", m_name, m_url, m_error, m_iRetryCount);
        // The first round has six tries: failures one to five raise the count to 5, and the sixth
        // gives up. After that, the first poll only clears the old error and raises the count from
        // 0 to 1, so a later round has five tries.
        if (m_iRetryCount >= kRestarts) {
            base::LogWarning("[AssetBundleLoad]{0} from {1}: {2}", m_name, m_url, m_error);
            return Fail(m_error);
        }
        ++m_iRetryCount;
        m_error.clear();
        m_request = nullptr;
        return State::Pending;
    }

private:
    static constexpr int kRestarts = 5;

    /// A bundle that passes its size in files.txt can't match its digest there, so its download stops at that size.
    std::int64_t UnlistedSize() const {
        return IsManifest() ? BrenkGame::Network::HttpDownloader::kLargestFile : engine::WebRequest::kLargestBody;
    }

    // The error stays set on purpose: it makes the next Poll skip Advance and go through the
    // restart steps, which clear it and let a new request begin.
    State Fail(std::string error) {
        m_error = std::move(error);
        m_iRetryCount = 0;
        m_request = nullptr;
        return State::Failed;
    }

    /// Whether the bundle lies in the store. A failed try leaves its reason in m_error.
    bool Advance() {
        if (!m_request) Begin();
        if (!m_request->IsDone()) return false;
        m_error = m_request->Error();
        return m_error.empty() && Keep();
    }

    void Begin() {
        // Throwing, rather than setting m_error, makes Poll fail without restarts: asking again
        // can't help while no patch is due.
        if (IsManifest() && !BundleSources::Current().IsServerNew()) {
            throw base::Error("there is no usable manifest, and no patch is due");
        }
        const LocalStore& store = LocalStore::Current();
        m_target = LocalStore::DownloadTarget(m_name);
        m_request = engine::WebRequest::Download(m_url, m_target, store.DownloadChecks(m_name, UnlistedSize()));
    }

    // An ordinary bundle is recorded with the size and digest of what was received. A manifest has
    // to prove itself by opening as one; if it doesn't, its file is removed and the error lets
    // Poll try again.
    bool Keep() {
        if (!IsManifest()) {
            LocalStore::RecordDownloadedBundle(m_name, m_request->ReceivedBytes(), m_request->BodyMd5());
            return true;
        }
        if (!BundleSources::TakeManifest(engine::Bundle::Open(m_target))) {
            std::filesystem::remove(m_target);
            m_error = m_name + " is no manifest";
            return false;
        }
        LocalStore::Current().NoteDownloadedManifest();
        return true;
    }

    std::string m_name;
    std::string m_url;
    std::filesystem::path m_target;
    std::shared_ptr<engine::WebRequest> m_request;
    std::string m_error;
    int m_iRetryCount = 0;
};

// With "Android" as the platform's name, a source ending in "res" gives a base ending in
// "res/Android/". Bundle names are appended directly, so the last slash is needed.
void BundleDownloads::SetSourceAssetBundleURL(std::string source) {
    if (source.starts_with('/')) source = engine::WebRequest::FileUrl(source);
    if (!source.ends_with('/')) source += '/';
    m_baseUrl = source + store::PlatformName() + "/";
}

// A missing or blank text leaves the earlier source in place.
void BundleDownloads::SetDevelopmentAssetBundleServer() {
    const auto file = engine::builtin::Load<engine::TextAsset>("AssetBundleServerURL");
    const std::string url(file ? base::Trim(file->Text()) : "");
    if (url.empty()) return base::LogError("Development Server URL could not be found.");
    SetSourceAssetBundleURL(url);
}

const BundleDownloads::AssetBundleDownload* BundleDownloads::Find(const std::string& name) const {
    const auto found = std::ranges::find(m_kDownLoadList, name, &AssetBundleDownload::Name);
    return found == m_kDownLoadList.end() ? nullptr : found->get();
}

void BundleDownloads::DownLoadAssetBundle(const std::string& name) {
    if (!Find(name)) m_kDownLoadList.push_back(std::make_shared<AssetBundleDownload>(name, m_baseUrl));
}

bool BundleDownloads::IsInDownLoadList(const std::string& name) const {
    return Find(name) == nullptr;
}

float BundleDownloads::GetDownLoadFileInfo(const std::string& name) const {
    const AssetBundleDownload* download = Find(name);
    return download ? download->GetProgress() : 0;
}

void BundleDownloads::UpdateDownload() {
    if (m_kDownLoadList.empty()) return;
    // While halted, nothing is polled and the offer is repeated at each call. The callback holds
    // the flag itself, not this object.
    if (*m_bIsError) {
        if (auto* startUp = engine::Port<ResourceStartUp>::Find()) {
            startUp->OfferDownloadRetry([isError = m_bIsError] { *isError = false; });
        }
        return;
    }

    bool manifestArrived = false;
    // The pass stops at the first failure. The failed download stays in the list, so that it is
    // polled again once the flag is lowered.
    for (auto it = m_kDownLoadList.begin(); it != m_kDownLoadList.end() && !*m_bIsError;) {
        const AssetBundleDownload::State state = (*it)->Poll();
        *m_bIsError = state == AssetBundleDownload::State::Failed;
        if (state == AssetBundleDownload::State::Stored) {
            manifestArrived |= (*it)->IsManifest();
            it = m_kDownLoadList.erase(it);
        } else {
            ++it;
        }
    }
    // Runs after the loop, since a listener that queues or clears downloads would invalidate the
    // iterator.
    if (manifestArrived) manifestSaved();
}

void BundleDownloads::Clear() {
    m_kDownLoadList.clear();
    *m_bIsError = false;
}

}  // namespace rivod
