#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "base/date_time.h"
#include "engine/core/scene_object.h"
#include "engine/platform/web_request.h"

namespace rivod {

/// General helpers for host code. Unless said otherwise a failure is logged and gives a neutral value.
class UtilityHelp {
public:
    using Object = engine::Handle<engine::SceneObject>;
    using EventHandler = std::function<void(Object)>;
    using OnPostWWWFinish = base::Action<std::shared_ptr<engine::WebRequest>>;

    template <class T>
    static engine::Handle<T> GetOrAddComponent(Object object) {
        return object ? object->GetOrAddComponent<T>() : nullptr;
    }
    static engine::Handle<engine::Transform> FindInChildren(engine::Handle<engine::Transform> parent,
                                                            std::string_view name);
    static Object FindObjectInChildren(engine::Handle<engine::Transform> parent, std::string_view name);
    // The object itself, then its descendants, depth first.
    static void ForeachChildDo(Object object, const EventHandler& action);
    static void SetChildrenActive(Object object, bool active);
    /// Throws Error.
    static void Assert(bool condition);

    static std::string GetMd5Hash(std::string_view input);
    static engine::Color RGBColor(int red, int green, int blue);
    /// Such as "0A05FF".
    static std::string RGB16Str(int red, int green, int blue);
    static int GetMaxValueFromList(std::span<const int> values);
    /// From 0 to 1.
    static float GetPercent(float present, float max);
    /// In UTF-16 units.
    static int GetStringByteLen(std::string_view text);
    /// The first `maxLength / 3` units.
    static std::string GetStringByteLenWithMaxLen(std::string_view text, int maxLength);

    static base::DateTime GetLocalDTBySec(double unixSeconds);
    // Of "2020-1-5" and "7:08:09". A piece that is no integer throws Error.
    static base::DateTime ConvertDateTime(std::string_view date, std::string_view time);
    static base::DateTime ConvertDateTime(base::DateTime now, std::string_view time);
    /// Of "3d", "2h", "5m" or "45".
    static int GetPeriodSeconds(std::string_view period);

    /// "01h02m05s" or "01:02:05".
    static std::string GetDetailTimeSringWithDHMS_colon(int seconds, bool needTimeWord = true);
    /// "1h2m5s".
    static std::string GetDetailTimeSringWithDHMS(int seconds);
    /// The same without zero minutes and seconds.
    static std::string GetDetailTimeSringWithChineseDHMS(int seconds);
    /// The two largest units: "1h2m".
    static std::string GetDetailTimeSringWithHMS(int seconds, bool needTimeWord = true);

    // Both throw Error for a file that can't be read. The first gives it as valid UTF-8 without a byte-order mark.
    static std::string ReadAllBytes(const std::string& path);
    static std::string ReadAllBytes2(const std::string& path);
    static bool CheckFileExists(const std::string& path);

    /// Posts the form and logs the outcome; `onFinish` gets the request, failed or not.
    static engine::Routine PostWWW(std::string url, engine::WebRequest::Form postData, OnPostWWWFinish onFinish);
};

}  // namespace rivod
