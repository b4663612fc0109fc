/*
 * Takes a URL apart with libcurl's own URL parser. ParseUrl owns the parser handle for the length
 * of the call, and Part copies each piece out of it, so the result holds plain strings that
 * outlive the handle.
 */
#include "engine/platform/url.h"

#include <curl/curl.h>

#include <memory>

#include "base/strings.h"

namespace rivod::engine {
namespace {

struct UrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};

std::optional<std::string> Part(CURLU* url, CURLUPart part, unsigned flags = 0) {
    char* text = nullptr;
    if (curl_url_get(url, part, &text, flags) != CURLUE_OK) return std::nullopt;
    // The text belongs to libcurl's allocator, so curl_free must release it, even if the copy
    // below throws.
    const std::unique_ptr<char, void (*)(void*)> owned(text, &curl_free);
    return std::string(text);
}

}  // namespace

std::optional<UrlParts> ParseUrl(const std::string& url) {
    const std::unique_ptr<CURLU, UrlDeleter> parsed(curl_url());
    // With no flags libcurl refuses a text without a scheme instead of guessing one.
    if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return std::nullopt;
    std::optional<std::string> scheme = Part(parsed.get(), CURLUPART_SCHEME);
    // Decoding refuses an escaped zero byte, which would end the path early for the system.
    std::optional<std::string> path = Part(parsed.get(), CURLUPART_PATH, CURLU_URLDECODE);
    if (!scheme || !path) return std::nullopt;
    return UrlParts{base::ToLower(*scheme), Part(parsed.get(), CURLUPART_HOST).value_or(""), std::move(*path)};
}

}  // namespace rivod::engine
