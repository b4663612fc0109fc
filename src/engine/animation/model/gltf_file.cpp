#include "engine/animation/model/gltf_file.h"

#include <cstring>
#include <limits>

#include "base/error.h"
#include "base/safe_point.h"
#include "base/strings.h"

namespace rivod::engine {
namespace {

constexpr std::string_view kBinaryMagic = "glTF";
constexpr std::size_t kBinaryHeaderSize = 12;
constexpr std::size_t kChunkHeaderSize = 8;
/// Any number of entries may share one accessor, so a small file could otherwise ask for any amount of memory.
constexpr std::size_t kMostNumbers = 1 << 25;

template <class T>
T ReadAt(const char* bytes) {
    T value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

/// Takes the next chunk of a binary file off `rest`.
std::string_view TakeChunk(std::string_view& rest) {
    if (rest.size() < kChunkHeaderSize || ReadAt<std::uint32_t>(rest.data()) > rest.size() - kChunkHeaderSize) {
        throw base::Error("the model file is cut short");
    }
    const std::string_view chunk = rest.substr(kChunkHeaderSize, ReadAt<std::uint32_t>(rest.data()));
    rest.remove_prefix(kChunkHeaderSize + chunk.size());
    return chunk;
}

std::string_view JsonOfBinary(std::string_view bytes) {
    bytes.remove_prefix(std::min(bytes.size(), kBinaryHeaderSize));
    const std::string_view json = TakeChunk(bytes);
    if (!bytes.empty()) TakeChunk(bytes);
    return json;
}

/// Keeps a picture as its file. For one in a buffer view the parser hands over an unchecked range, which is left alone.
bool KeepImage(tinygltf::Image* image, int, std::string*, std::string*, int, int, const unsigned char* bytes, int size,
               void*) {
    if (image->bufferView < 0) image->image.assign(bytes, bytes + size);
    return true;
}

template <class T>
double ReadNumber(const char* bytes, bool normalized) {
    const double value = ReadAt<T>(bytes);
    return std::is_integral_v<T> && normalized ? std::max(value / std::numeric_limits<T>::max(), -1.0) : value;
}

auto NumberReader(int componentType) {
    switch (componentType) {
        case TINYGLTF_COMPONENT_TYPE_BYTE: return &ReadNumber<std::int8_t>;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return &ReadNumber<std::uint8_t>;
        case TINYGLTF_COMPONENT_TYPE_SHORT: return &ReadNumber<std::int16_t>;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return &ReadNumber<std::uint16_t>;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: return &ReadNumber<std::uint32_t>;
        case TINYGLTF_COMPONENT_TYPE_FLOAT: return &ReadNumber<float>;
        default: throw base::Error("unknown component type {0}", componentType);
    }
}

std::string_view AsText(const std::vector<unsigned char>& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

/// What a file may require: what the loader reads of it is all it needs to be drawn right.
constexpr std::string_view kKnownExtensions[] = {"KHR_materials_unlit"};

/// Names every extension that the file requires and the loader lacks, so that one refusal says all that is missing.
void CheckRequiredExtensions(const base::Json& json) {
    const base::Json* required = json.Find("extensionsRequired");
    if (!required || !required->IsArray()) return;
    std::vector<std::string> missing;
    for (const base::Json& extension : required->AsArray()) {
        std::string name = extension.IsString() ? extension.AsString() : extension.Dump();
        if (std::ranges::find(kKnownExtensions, name) == std::end(kKnownExtensions) &&
            std::ranges::find(missing, name) == missing.end()) {
            missing.push_back(std::move(name));
        }
    }
    if (missing.size() == 1) throw base::Error("it requires the extension {0}, which is not supported", missing[0]);
    if (missing.size() > 1) {
        const std::string last = std::move(missing.back());
        missing.pop_back();
        throw base::Error("it requires the extensions {0} and {1}, which are not supported", base::Join(missing, ", "),
                          last);
    }
}

[[noreturn]] void RefuseVersion(std::string_view version) {
    throw base::Error("it is a glTF {0} file, and only glTF 2.0 is read", version);
}

/// The first version's binary files begin like the second's but carry a different header after the magic.
void CheckBinaryVersion(std::string_view bytes) {
    if (bytes.size() < kBinaryHeaderSize) return;
    const auto version = ReadAt<std::uint32_t>(bytes.data() + kBinaryMagic.size());
    if (version == 1) RefuseVersion("1.0");
    if (version != 2) RefuseVersion(base::Format("{0}", version));
}

/// The parser would only say that the asset object is missing, which a 1.0 file may well lack. Its lists are objects
/// keyed by name, and it has lists that 2.0 dropped.
void CheckVersion(const base::Json& json) {
    if (const base::Json* asset = json.Find("asset"); asset && asset->IsObject()) {
        const base::Json* version = asset->Find("version");
        if (!version || !version->IsString()) return;
        const std::string_view text = version->AsString();
        if (text.substr(0, text.find('.')) != "2") RefuseVersion(text);
        return;
    }
    constexpr std::string_view kFirstVersionLists[] = {"accessors", "buffers", "meshes",     "nodes",   "scenes",
                                                       "materials", "shaders", "techniques", "programs"};
    for (const std::string_view list : kFirstVersionLists) {
        if (const base::Json* found = json.Find(list); found && found->IsObject()) RefuseVersion("1.0");
    }
}

/// How many values `json` holds, itself included.
std::size_t ValuesIn(const base::Json& json) {
    std::size_t values = 1;
    if (json.IsArray()) {
        for (const base::Json& value : json.AsArray()) values += ValuesIn(value);
    } else if (json.IsObject()) {
        for (const auto& [name, value] : json.AsObject()) values += ValuesIn(value);
    }
    return values;
}

/// The most that the model parser makes of a file at its height: its own tree of the text's values, the file's
/// strings and buffers held and decoded, and the entry that it fills for each entry of a top-level list, a material's
/// being the largest by far.
std::size_t ParserBound(const base::Json& json, std::size_t bytes) {
    constexpr std::size_t kTreePerValue = 160;
    constexpr std::size_t kCopiesOfTheBytes = 3;
    constexpr std::size_t kMaterialBytes = 6 << 10;
    constexpr std::size_t kEntryBytes = 1536;
    std::size_t made = ValuesIn(json) * kTreePerValue + bytes * kCopiesOfTheBytes;
    if (json.IsObject()) {
        for (const auto& [name, list] : json.AsObject()) {
            if (list.IsArray()) made += list.AsArray().size() * (name == "materials" ? kMaterialBytes : kEntryBytes);
        }
    }
    return made;
}

}  // namespace

GltfFile::GltfFile(std::string_view bytes) {
    const bool binary = bytes.starts_with(kBinaryMagic);
    if (binary) CheckBinaryVersion(bytes);
    // This also refuses nesting that is deep enough to overflow the model parser's stack.
    m_json = base::Json::Parse(binary ? JsonOfBinary(bytes) : bytes);
    CheckVersion(m_json);
    CheckRequiredExtensions(m_json);

    // The model parser reads the text again, with no safe point of its own.
    base::SafePoint(ParserBound(m_json, bytes.size()));
    tinygltf::TinyGLTF parser;
    parser.SetFsCallbacks({});
    parser.SetImageLoader(&KeepImage, nullptr);
    const auto size = static_cast<unsigned>(bytes.size());
    std::string error, warning;
    try {
        if (binary ? parser.LoadBinaryFromMemory(&m_model, &error, &warning,
                                                 reinterpret_cast<const unsigned char*>(bytes.data()), size)
                   : parser.LoadASCIIFromString(&m_model, &error, &warning, bytes.data(), size, "")) {
            return;
        }
    } catch (const std::exception& thrown) {
        error = thrown.what();
    }
    throw base::Error("not a self-contained glTF file: {0}", error.substr(0, error.find('\n')));
}

base::Json GltfFile::Extras(std::string_view list, int index) const {
    const base::Json* extras = Entry(m_json.At(list).AsArray(), index, list).Find("extras");
    return extras && extras->IsObject() ? *extras : base::Json::Object{};
}

std::string_view GltfFile::ViewBytes(int index, std::string_view field) const {
    const tinygltf::BufferView& view = Entry(m_model.bufferViews, index, field);
    const std::string_view buffer =
        AsText(Entry(m_model.buffers, view.buffer, base::Format("bufferViews[{0}].buffer", index)).data);
    if (view.byteOffset > buffer.size() || view.byteLength > buffer.size() - view.byteOffset) {
        throw base::Error("buffer view {0} lies outside its buffer", index);
    }
    return buffer.substr(view.byteOffset, view.byteLength);
}

std::string_view GltfFile::ImageBytes(int index, std::string_view field) const {
    const tinygltf::Image& image = Entry(m_model.images, index, field);
    return image.bufferView >= 0 ? ViewBytes(image.bufferView, base::Format("images[{0}].bufferView", index))
                                 : AsText(image.image);
}

std::vector<double> GltfFile::Numbers(int index, int fewest, int most) const {
    const tinygltf::Accessor& accessor = Entry(m_model.accessors, index, "an accessor index");
    if (accessor.sparse.isSparse) throw base::Error("accessor {0} is sparse, which is not supported", index);
    const int width = tinygltf::GetNumComponentsInType(accessor.type);
    if (width < fewest || width > most) throw base::Error("accessor {0} has elements of the wrong type", index);
    const auto read = NumberReader(accessor.componentType);
    const std::size_t numberSize = tinygltf::GetComponentSizeInBytes(accessor.componentType);
    const std::size_t elementSize = numberSize * width;

    std::string_view bytes = ViewBytes(accessor.bufferView, base::Format("accessors[{0}].bufferView", index));
    bytes.remove_prefix(std::min(accessor.byteOffset, bytes.size()));
    const std::size_t stride = std::max(m_model.bufferViews[accessor.bufferView].byteStride, elementSize);
    if (accessor.count == 0 || bytes.size() < elementSize ||
        accessor.count - 1 > (bytes.size() - elementSize) / stride) {
        throw base::Error("accessor {0} is empty or lies outside its buffer view", index);
    }

    m_numbersRead += accessor.count * width;
    if (m_numbersRead > kMostNumbers) throw base::Error("the model is too large");
    // The numbers, and the vectors or matrices that the caller makes of them.
    base::SafePoint(accessor.count * (width * sizeof(double) + std::max<std::size_t>(width * sizeof(float), 16)));

    std::vector<double> numbers;
    numbers.reserve(accessor.count * width);
    for (std::size_t element = 0; element < accessor.count; ++element) {
        for (int i = 0; i < width; ++i) {
            const double number = read(bytes.data() + element * stride + i * numberSize, accessor.normalized);
            if (!std::isfinite(number))
                throw base::Error("accessor {0} holds something that is not a finite number", index);
            numbers.push_back(number);
        }
    }
    return numbers;
}

std::vector<Vector4> GltfFile::Vectors(int accessor, int fewest, int most) const {
    const std::vector<double> numbers = Numbers(accessor, fewest, most);
    std::vector<Vector4> vectors(m_model.accessors[accessor].count, {0, 0, 0, 1});
    const int width = static_cast<int>(numbers.size() / vectors.size());
    const double* number = numbers.data();
    for (Vector4& vector : vectors) {
        for (int i = 0; i < width; ++i) vector[i] = static_cast<float>(*number++);
    }
    return vectors;
}

std::vector<Matrix4> GltfFile::Matrices(int accessor) const {
    const std::vector<double> numbers = Numbers(accessor, 16, 16);
    std::vector<Matrix4> matrices(numbers.size() / 16);
    for (std::size_t i = 0; i < numbers.size(); ++i) matrices[i / 16].m[i % 16] = static_cast<float>(numbers[i]);
    return matrices;
}

std::vector<std::uint32_t> GltfFile::Indices(int accessor) const {
    std::vector<std::uint32_t> indices;
    for (const double number : Numbers(accessor, 1, 1)) {
        if (number < 0 || number > std::numeric_limits<std::uint32_t>::max())
            throw base::Error("accessor {0} holds no indices", accessor);
        indices.push_back(static_cast<std::uint32_t>(number));
    }
    return indices;
}

}  // namespace rivod::engine
