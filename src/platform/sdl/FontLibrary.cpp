/*
 * Turns a chain name and a size into a list of open fonts. Open finds the chain in sets_ and asks
 * OpenFace for each face, which opens it on first use and keeps it in open_. Both note their
 * complaints in reported_, so each unknown name or failing path is logged once.
 */
#include "platform/sdl/FontLibrary.h"

#include "engine/core/Log.h"

namespace platform {
namespace {

constexpr const char* kQuicksand = "/usr/share/fonts/truetype/quicksand/";
constexpr const char* kNoto = "/usr/share/fonts/truetype/noto/";
constexpr const char* kNotoCjk = "/usr/share/fonts/opentype/noto/";

}  // namespace

FontLibrary::FontLibrary() {
    using std::string;
    DefineSet("regular", {{string(kQuicksand) + "Quicksand-Medium.ttf"},
                          {string(kNoto) + "NotoSans-Regular.ttf"},
                          {string(kNotoCjk) + "NotoSansCJK-Regular.ttc"}});
    DefineSet("bold", {{string(kQuicksand) + "Quicksand-Bold.ttf"},
                       {string(kNoto) + "NotoSans-Bold.ttf"},
                       {string(kNotoCjk) + "NotoSansCJK-Bold.ttc"}});
}

void FontLibrary::DefineSet(const std::string& name, std::vector<FontFace> faces) {
    // Fonts already opened stay in open_, so pointers handed out earlier outlive a replaced chain.
    sets_[name] = std::move(faces);
}

std::vector<TTF_Font*> FontLibrary::Open(std::string_view name, int pixelSize) {
    auto set = sets_.find(name);
    if (set == sets_.end()) {
        if (reported_.emplace(name).second)
            engine::Log::WarningF("Font set '{}' is not defined; using 'regular'", name);
        // The fallback can be replaced through DefineSet like the other chains, so its faces are
        // looked up afresh here.
        set = sets_.find("regular");
        if (set == sets_.end()) return {};
    }
    std::vector<TTF_Font*> fonts;
    for (const FontFace& face : set->second)
        if (TTF_Font* font = OpenFace(face, pixelSize)) fonts.push_back(font);
    return fonts;
}

TTF_Font* FontLibrary::OpenFace(const FontFace& face, int pixelSize) {
    // Size is part of the key: one face at 24 and at 32 is two open fonts. A failing file is
    // therefore tried once per size, yet logged once per path.
    auto key = std::make_tuple(face.path, face.index, pixelSize);
    if (auto it = open_.find(key); it != open_.end()) return it->second.get();
    FontPtr font(TTF_OpenFontIndex(face.path.c_str(), pixelSize, face.index));
    // A face that fails stays in the table as empty, so it is tried and reported once.
    if (!font && reported_.emplace(face.path).second)
        engine::Log::ErrorF("Font '{}' could not be opened: {}", face.path, TTF_GetError());
    return open_.emplace(key, std::move(font)).first->second.get();
}

}  // namespace platform
