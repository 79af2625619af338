#include "engine/render/detail/FontSet.h"

#include <cstdint>
#include <utility>

#include "engine/base/Log.h"
#include "engine/platform/Files.h"
#include "engine/render/detail/AssetFiles.h"

namespace Engine::detail {
namespace {

constexpr const char* defaultRegularFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* defaultBoldFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr float bakedSizes[] = {24.0f, 60.0f};

// Latin with its first extension, basic Cyrillic, and the punctuation and symbols game texts use
// (dashes, quotes, ellipsis, euro, trade mark, arrows, stars, check marks).
constexpr ImWchar glyphRanges[] = {0x0020, 0x017F, 0x0400, 0x045F, 0x2010, 0x2027, 0x2030, 0x203A, 0x20AC, 0x20AC,
                                   0x2122, 0x2122, 0x2190, 0x2193, 0x2605, 0x2606, 0x2713, 0x2716, 0};

// A font file larger than this is refused: the atlas takes a font's size as an int, and the fonts a
// game ships are a few MB at most.
constexpr std::uint64_t maxFontBytes = std::uint64_t{64} * 1024 * 1024;

// The whole file when it reads as a TrueType or OpenType font; empty otherwise.
std::string ReadFontFile(const std::filesystem::path& file, std::string& why) {
    Files::ReadResult<std::string> read = Files::Read(file, maxFontBytes);
    if (!read.read()) {
        why = read.outcome == Files::ReadOutcome::Missing ? "cannot be opened" : read.problem;
        return {};
    }
    const std::string& bytes = read.bytes;
    auto byte = [&bytes](std::size_t at) { return static_cast<unsigned char>(bytes[at]); };
    const bool tagged =
        bytes.size() >= 12 && ((byte(0) == 0 && byte(1) == 1 && byte(2) == 0 && byte(3) == 0) ||
                               (bytes[0] == 'O' && bytes[1] == 'T' && bytes[2] == 'T' && bytes[3] == 'O') ||
                               (bytes[0] == 't' && bytes[1] == 'r' && bytes[2] == 'u' && bytes[3] == 'e'));
    if (!tagged) {
        why = "is not a TrueType or OpenType font";
        return {};
    }
    return std::move(read.bytes);
}

}  // namespace

FontSet::FontSet() {
    fontAtlas.Flags |= ImFontAtlasFlags_NoPowerOfTwoHeight;
    if (!AddFace(defaultFace, defaultRegularFile, defaultBoldFile)) {
        Log::Warning("Renderer: DejaVu Sans is missing (install fonts-dejavu-core); labels use a small built-in font");
        defaultFace.regular = {fontAtlas.AddFontDefault()};
        defaultFace.bold.clear();
    }
    Rebuild();
}

FontSet::~FontSet() = default;

bool FontSet::AddFace(Face& face, const std::filesystem::path& regularFile, const std::filesystem::path& boldFile) {
    std::string why;
    const std::string regular = ReadFontFile(regularFile, why);
    if (regular.empty()) return false;
    const std::string bold = boldFile.empty() ? std::string() : ReadFontFile(boldFile, why);
    auto add = [this](const std::string& bytes, float size) {
        ImFontConfig config;
        config.OversampleH = size < 30.0f ? 2 : 1;
        config.OversampleV = 1;
        config.GlyphRanges = glyphRanges;
        // The atlas frees the copy it is handed.
        void* copy = IM_ALLOC(bytes.size());
        std::copy(bytes.begin(), bytes.end(), static_cast<char*>(copy));
        return fontAtlas.AddFontFromMemoryTTF(copy, static_cast<int>(bytes.size()), size, &config);
    };
    for (const float size : bakedSizes) {
        face.regular.push_back(add(regular, size));
        if (!bold.empty()) face.bold.push_back(add(bold, size));
    }
    return true;
}

void FontSet::Rebuild() {
    fontAtlas.ClearTexData();
    fontAtlas.Build();
    changed = true;
}

void FontSet::SetAssetsFolder(const std::filesystem::path& folder) {
    if (folder == assets) return;
    assets = folder;
    assetsKey = folder.string();
}

bool FontSet::Require(const std::string& file) {
    if (file.empty()) return false;
    const std::string key = Key(file);
    if (fileFaces.count(key) != 0 || refused.count(key) != 0) return false;
    std::string why;
    const std::optional<std::filesystem::path> path = ResolveAssetFile(assets, file, why);
    if (!path || ReadFontFile(*path, why).empty()) {
        Log::Error("Renderer: the font file '%s' %s; the default font is used", file.c_str(), why.c_str());
        refused[key] = true;
        return false;
    }
    Face face;
    AddFace(face, *path, {});
    fileFaces.emplace(key, std::move(face));
    Rebuild();
    return true;
}

ImFont* FontSet::Pick(const std::string& file, bool bold, float pixelSize) const {
    const Face* face = &defaultFace;
    if (!file.empty()) {
        if (const auto found = fileFaces.find(Key(file)); found != fileFaces.end()) face = &found->second;
    }
    const std::vector<ImFont*>& sizes = bold && !face->bold.empty() ? face->bold : face->regular;
    for (ImFont* font : sizes) {
        // A little downscaling keeps small text crisp; past that the larger face reads better.
        if (font->FontSize >= pixelSize * 0.9f) return font;
    }
    return sizes.back();
}

bool FontSet::TakeChanged() noexcept {
    const bool was = changed;
    changed = false;
    return was;
}

}  // namespace Engine::detail
