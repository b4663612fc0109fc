// The .clip file: a clip that a person writes.

#include "engine/animation/animated_property.h"
#include "engine/animation/animation_clip.h"
#include "engine/assets/asset_kind.h"
#include "engine/assets/bundle.h"

namespace rivod::engine {

constexpr auto EnumNames(AnimationTrack::Interpolation) {
    using enum AnimationTrack::Interpolation;
    return Names<AnimationTrack::Interpolation>({{"Linear", Linear}, {"Step", Step}, {"Smooth", Smooth}});
}

namespace {

// The JSON type picks the meaning: true is 1 in the first component, a number fills all four, a
// string is a colour, and a list gives two to four components.
Vector4 ReadKeyValue(const base::Json& json) {
    if (json.IsBool()) return {json.AsBool() ? 1.f : 0.f, 0, 0, 0};
    // 2 becomes (2, 2, 2, 2), so the key suits a property of one component as well as one of
    // several.
    if (json.IsNumber()) return Vector4::One() * json.AsFloat();
    if (json.IsString()) {
        Color color;
        ReadValue(color, json, NoReferences());
        return color.ToVector();
    }
    const base::Json::Array& numbers = json.AsArray();
    if (numbers.size() < 2 || numbers.size() > 4) throw base::Error("{0} is no value for a key", json.Dump());
    // What the list leaves out comes from here: [1, 2] becomes (1, 2, 0, 1) and [1, 2, 3] becomes
    // (1, 2, 3, 1).
    Vector4 value{0, 0, 0, 1};
    for (int i = 0; i < std::ssize(numbers); ++i) value[i] = numbers[i].AsFloat();
    return value;
}

struct TrackRecord {
    static void Describe(Fields<TrackRecord>& fields) {
        fields.Add("path", &TrackRecord::path)
            .Add("property", &TrackRecord::property)
            .Add("interpolation", &TrackRecord::interpolation)
            .Add("keys", &TrackRecord::keys);
    }

    // Keys keep the order of the file; nothing is sorted here.
    AnimationTrack ToTrack() const {
        AnimationTrack track{path, property, interpolation};
        // Rotations are written as angles in this format, so the track is pointed at the Euler
        // property and a key such as [0, 90, 0] is taken as three angles.
        if (property == AnimatedProperty::kRotation) track.property = AnimatedProperty::kEulerAngles;
        for (const base::Json& key : keys) {
            const base::Json::Array& pair = key.AsArray();
            if (pair.size() != 2) throw base::Error("a key is [time, value], not {0}", key.Dump());
            track.keys.push_back({pair[0].AsFloat(), ReadKeyValue(pair[1])});
        }
        return track;
    }

    std::string path;
    std::string property;
    AnimationTrack::Interpolation interpolation = AnimationTrack::Interpolation::Linear;
    // Kept as JSON because the form of a value may differ from key to key; ToTrack decodes them.
    std::vector<base::Json> keys;
};

struct ClipRecord {
    static void Describe(Fields<ClipRecord>& fields) {
        fields.Add("wrap", &ClipRecord::wrap)
            .Add("length", &ClipRecord::length)
            .Add("tracks", &ClipRecord::tracks)
            .Add("events", &ClipRecord::events);
    }

    WrapMode wrap = WrapMode::Default;
    float length = 0;
    std::vector<TrackRecord> tracks;
    std::vector<AnimationEvent> events;
};

std::vector<std::shared_ptr<Asset>> LoadClip(const AssetSource& source) {
    return {AnimationClip::FromJson(base::Json::Parse(source.bytes))};
}

}  // namespace

// Both the file loader and the field reader for a clip written in place end up here. NoReferences
// is passed as the context, as a clip's content stands alone. The tracks are converted before the
// clip is made, so a bad key throws without leaving a clip behind.
std::shared_ptr<AnimationClip> AnimationClip::FromJson(const base::Json& json) {
    ClipRecord record;
    ReadValue(record, json, NoReferences());
    std::vector<AnimationTrack> tracks;
    for (const TrackRecord& track : record.tracks) tracks.push_back(track.ToTrack());
    return std::make_shared<AnimationClip>(std::move(tracks), record.wrap, std::move(record.events), record.length);
}

void FieldKind<std::shared_ptr<AnimationClip>>::Read(std::shared_ptr<AnimationClip>& clip, const base::Json& json,
                                                     ReadContext& context) {
    if (json.IsObject()) {
        base::Json content = json;
        // ClipRecord describes no field of this name, so it is taken off a copy before reading.
        // The name itself then comes from the untouched original.
        content.Remove("name");
        clip = AnimationClip::FromJson(content);
        if (const base::Json* name = json.Find("name")) clip->SetName(name->AsString());
        return;
    }
    // A value that is not an object is null, which clears the field, or a string that refers to a
    // clip asset.
    clip = json.IsNull()
               ? nullptr
               : std::static_pointer_cast<AnimationClip>(context.FindAsset(json.AsString(), &IsKind<AnimationClip>));
}

RIVOD_ASSET_KIND("AnimationClip", {".clip"}, LoadClip, nullptr, &AssetKind::DeclaredByJson);

}  // namespace rivod::engine
