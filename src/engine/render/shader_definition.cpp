/*
 * Reads a shader file into a ShaderDefinition and builds the GLSL source of each stage from it.
 * Parse splits the text at the first later line that starts with "---". The JSON before it is laid
 * over a copy of a standard shader's definition or over a blank one, and the code after it is
 * sorted into shared, vertex and fragment parts. One table ties each pipeline state to its key,
 * property, standard value and reader, and both the blank pass and the pass reader go by it.
 * Making a stage's source leaves the definition unchanged.
 */
#include "engine/render/shader_definition.h"

#include <charconv>

#include "engine/render/embedded_shaders.h"
#include "engine/render/shader.h"

namespace rivod::engine {
namespace {

// The newline is part of the mark, so "---" inside a line of the header doesn't end it.
constexpr std::string_view kHeaderEnd = "\n---";
constexpr std::string_view kInclude = "#include \"";

template <class T>
T Read(const base::Json& json) {
    T value{};
    ReadValue(value, json, NoReferences());
    return value;
}

// Gives enums, bools and numbers one function type, so that a single table can hold their readers
// and a pass can keep them all as ints.
template <class T>
int ReadAsInt(const base::Json& json) {
    return static_cast<int>(Read<T>(json));
}

/// Some of the letters "RGBA", which are the bits 8, 4, 2 and 1.
int ReadColorMask(const base::Json& json) {
    int mask = 0;
    for (const char channel : json.AsString()) {
        // The index in "ABGR" is the bit's number: "RGB" sets bits 3, 2 and 1, which makes 14. A
        // repeated letter changes nothing, and an empty string gives 0.
        const std::size_t bit = std::string_view("ABGR").find(channel);
        if (bit == std::string_view::npos) throw base::Error("a colour mask holds only the letters RGBA");
        mask |= 1 << bit;
    }
    return mask;
}

void ReadTags(ShaderTags& tags, const base::Json& json) {
    // A tag of the same name is replaced and the others stay, which lays a pass's tags over the
    // shader's.
    for (const auto& [name, value] : json.AsObject()) tags[name] = value.AsString();
}

// Serves the header and the entries of "passes" alike. Keys for the whole shader, such as "queue",
// are errors inside an entry.
void ReadPassKey(ShaderPass& pass, std::string_view key, const base::Json& value) {
    if (const std::optional<StateSlot> slot = FindStateSlot(key)) {
        pass.state[*slot] = StateSettings()[*slot].read(value);
    } else if (key == "lod") {
        pass.lod = value.AsInt();
    } else if (key == "tags") {
        ReadTags(pass.tags, value);
    } else {
        throw base::Error("unknown key \"{0}\"", key);
    }
}

void AddTexture(ShaderDefinition& shader, const std::string& name, DefaultTexture standard) {
    // The map holds only a view of the type's name, so the name must be a string literal or live
    // as long.
    shader.uniforms[name] = "sampler2D";
    shader.uniforms[name + "_ST"] = "vec4";
    shader.uniforms[name + "_TexelSize"] = "vec4";
    shader.defaultTextures[name] = standard;
    shader.defaults.SetTexture(name, nullptr);
    shader.defaults.SetTextureScale(name, {1, 1});
}

// The JSON value picks the type: 0.5 makes a float, "gray" a texture and "#ff0000" a colour.
void AddProperty(ShaderDefinition& shader, const std::string& name, const base::Json& value) {
    // The name is written into the GLSL source as it stands, so it must be a valid word there.
    if (!IsIdentifier(name)) throw base::Error("\"{0}\" can't name a property", name);
    if (value.IsNumber()) {
        shader.uniforms[name] = "float";
        shader.defaults.SetFloat(name, value.AsFloat());
    } else if (value.IsString() && !value.AsString().starts_with('#')) {
        AddTexture(shader, name, Read<DefaultTexture>(value));
    } else {
        shader.uniforms[name] = "vec4";
        shader.defaults.SetColor(name, Read<Color>(value));
    }
}

ShaderDefinition Blank() {
    ShaderDefinition shader;
    ShaderPass& pass = shader.passes.emplace_back();
    // A pass's state array has no initial values, so every slot is filled here. The table's order
    // is the order of the slots.
    std::ranges::transform(StateSettings(), pass.state.begin(), &StateSetting::standard);
    AddProperty(shader, "_MainTex", "white");
    AddProperty(shader, "_Color", "#ffffff");
    return shader;
}

ShaderDefinition StartingPoint(const base::Json& header) {
    const base::Json* base = header.Find("base");
    if (!base) return Blank();
    const std::shared_ptr<Shader> shader = Shader::FindStandard(base->AsString());
    if (!shader) throw base::Error("\"{0}\" is no standard shader", base->AsString());
    // Returned as a copy, so what the header changes doesn't reach the standard shader.
    return shader->Definition();
}

void ReadHeader(ShaderDefinition& shader, const base::Json& header) {
    shader.name = header.At("name").AsString();
    // Needs at least one pass in the starting point. Later passes of a base are not carried over.
    ShaderPass common = shader.passes.front();
    for (const auto& [key, value] : header.AsObject()) {
        if (key == "queue") {
            shader.queue = ReadRenderQueue(value);
        } else if (key == "fog") {
            shader.fog = value.AsBool();
        } else if (key == "properties") {
            for (const auto& [name, standard] : value.AsObject()) AddProperty(shader, name, standard);
        } else if (key != "name" && key != "base" && key != "passes") {
            // Any other key belongs to the common pass, where an unknown one throws.
            ReadPassKey(common, key, value);
        }
    }
    shader.tags = common.tags;
    shader.passes = {common};

    // Read after the loop, so that each pass starts from the finished common one, even when "cull"
    // follows "passes" in the header.
    const base::Json* passes = header.Find("passes");
    if (!passes) return;
    if (passes->AsArray().empty()) throw base::Error("a shader needs a pass");
    shader.passes.clear();
    for (const base::Json& entry : passes->AsArray()) {
        ShaderPass& pass = shader.passes.emplace_back(common);
        for (const auto& [key, value] : entry.AsObject()) ReadPassKey(pass, key, value);
    }
}

// The line must start with kInclude. An embedded file that is empty counts as missing.
std::string_view IncludedText(std::string_view line) {
    line.remove_prefix(kInclude.size());
    const std::string_view name = line.substr(0, line.find('"'));
    const std::string_view text = name.ends_with(".glsl") ? EmbeddedShaderFile(name) : std::string_view();
    if (text.empty()) throw base::Error("there is no \"{0}\" to include", name);
    return text;
}

/// Shared code adds to that of the base, and a stage's code replaces the base's. The "#line" marks make the
/// compiler's messages name lines of the shader's file.
void ReadCode(ShaderDefinition& shader, std::string_view code, int lineNumber) {
    // Lines before the first "#vertex" or "#fragment" are shared code.
    std::string* section = &shader.sharedCode;
    *section += base::Format("#line {0}\n", lineNumber);
    for (; !code.empty(); ++lineNumber) {
        const std::string_view line = code.substr(0, code.find('\n'));
        // The last line may lack its newline: for "ab" the minimum removes 2 characters, not 3.
        code.remove_prefix(std::min(line.size() + 1, code.size()));
        if (line.starts_with("#vertex") || line.starts_with("#fragment")) {
            section = line.starts_with("#vertex") ? &shader.vertexCode : &shader.fragmentCode;
            // A second "#vertex" in the same file also discards what the first one gathered.
            section->clear();
        } else if (line.starts_with(kInclude)) {
            *section += IncludedText(line);
        } else {
            section->append(line).push_back('\n');
            continue;
        }
        *section += base::Format("#line {0}\n", lineNumber + 1);
    }
}

std::string Assemble(const ShaderDefinition& shader, std::string_view macros, std::string_view stageFile,
                     std::string_view code) {
    // GLSL wants "#version" before everything else. The macros come next so that all the code
    // after them can test them, and the uniforms are declared before the stage's file and the
    // shader's own code.
    std::string source = "#version 300 es\n";
    source.append(macros).append(EmbeddedShaderFile("common.glsl"));
    for (const auto& [name, type] : shader.uniforms) source += base::Format("uniform {0} {1};\n", type, name);
    return source.append(EmbeddedShaderFile(stageFile)).append(shader.sharedCode).append(code);
}

}  // namespace

const std::array<StateSetting, kStateSlotCount>& StateSettings() {
    // The rows must keep the order of StateSlot, because FindStateSlot turns a row's index into
    // the slot: "cull" is row 1, which is kCullState.
    static constexpr std::array<StateSetting, kStateSlotCount> kSettings{{
        {"blend", "_Blend", static_cast<int>(BlendMode::Opaque), &ReadAsInt<BlendMode>},
        {"cull", "_Cull", static_cast<int>(CullMode::Back), &ReadAsInt<CullMode>},
        {"depthTest", "_ZTest", static_cast<int>(CompareFunction::LessEqual), &ReadAsInt<CompareFunction>},
        {"depthWrite", "_ZWrite", 1, &ReadAsInt<bool>},
        {"depthOffset", "_ZOffset", 0, &ReadAsInt<int>},
        {"colorMask", "_ColorMask", 15, &ReadColorMask},
        {"stencil", "_Stencil", 0, &ReadAsInt<int>},
        {"stencilCompare", "_StencilComp", static_cast<int>(CompareFunction::Always), &ReadAsInt<CompareFunction>},
        {"stencilPass", "_StencilOp", static_cast<int>(StencilOp::Keep), &ReadAsInt<StencilOp>},
        {"stencilReadMask", "_StencilReadMask", 255, &ReadAsInt<int>},
        {"stencilWriteMask", "_StencilWriteMask", 255, &ReadAsInt<int>},
    }};
    return kSettings;
}

std::optional<StateSlot> FindStateSlot(std::string_view key) {
    const auto found = std::ranges::find(StateSettings(), key, &StateSetting::key);
    if (found == StateSettings().end()) return std::nullopt;
    return static_cast<StateSlot>(found - StateSettings().begin());
}

int ReadRenderQueue(const base::Json& json) {
    if (!json.IsString()) return json.AsInt();
    constexpr std::pair<std::string_view, int> kQueues[] = {{"Background", render_queue::kBackground},
                                                            {"Geometry", render_queue::kGeometry},
                                                            {"AlphaTest", render_queue::kAlphaTest},
                                                            {"Transparent", render_queue::kTransparent},
                                                            {"Overlay", render_queue::kOverlay}};
    for (const auto& [name, queue] : kQueues) {
        std::string_view rest = json.AsString();
        if (!rest.starts_with(name)) continue;
        rest.remove_prefix(name.size());
        if (rest.empty()) return queue;
        // std::from_chars accepts a minus sign but no plus, so "Geometry+10" is cut to "10", while
        // "Geometry-5" is read as it is.
        if (rest.starts_with('+')) rest.remove_prefix(1);
        short offset = 0;
        const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), offset);
        // The whole rest must be a number that fits a short, so "Geometry+1x" and "Geometry+40000"
        // end in the error below.
        if (error == std::errc() && end == rest.data() + rest.size()) return queue + offset;
    }
    throw base::Error("unknown queue {0}", json.Dump());
}

bool IsIdentifier(std::string_view name) {
    // The parameter is unsigned because std::isalnum is undefined for the negative values that a
    // plain char can hold.
    const auto isWordCharacter = [](unsigned char c) { return std::isalnum(c) || c == '_'; };
    return !name.empty() && !(name[0] >= '0' && name[0] <= '9') && std::ranges::all_of(name, isWordCharacter);
}

ShaderDefinition ShaderDefinition::Parse(std::string_view text) {
    // Without the mark the whole text is the header, and the code of the starting point stays.
    const std::string_view headerText = text.substr(0, text.find(kHeaderEnd));
    const base::Json header = base::Json::Parse(headerText);
    ShaderDefinition shader = StartingPoint(header);
    ReadHeader(shader, header);
    if (headerText.size() < text.size()) {
        const int firstLine = static_cast<int>(std::ranges::count(headerText, '\n')) + 2;
        ReadCode(shader, text.substr(headerText.size() + kHeaderEnd.size()), firstLine);
    }
    return shader;
}

std::string ShaderDefinition::VertexSource(std::string_view macros) const {
    // Without vertex code, an Adjust that does nothing stands in, so the function is still
    // defined.
    return Assemble(*this, macros, "vertex_stage.glsl",
                    vertexCode.empty() ? std::string_view("void Adjust(inout Vertex v) {}\n") : vertexCode);
}

std::string ShaderDefinition::FragmentSource(std::string_view macros) const {
    return Assemble(*this, macros, "fragment_stage.glsl",
                    fragmentCode.empty() ? std::string_view("vec4 Shade() { return BaseColor(); }\n") : fragmentCode);
}

}  // namespace rivod::engine
