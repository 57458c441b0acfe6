/*
 * Draws small scenes on a device with no window and compares the pixels read back, the device's
 * counters and its log with what each scene should give. Scenes usually pass through the fixture's
 * Draw(), which fills a list, clears, executes and reads back. Larger vector rasters and data
 * folder pictures come from a worker, so tests call WaitForArt() before they rely on them.
 * Present() ends a frame and so ages unused textures, whose handles then go stale. The data folder
 * and the global writer belong to the whole process, and tests that replace them put the old ones
 * back.
 */
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/io/AssetPaths.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/DataWriter.h"
#include "engine/render/Utf8.h"
#include "platform/headless/HeadlessRenderDevice.h"
#include "platform/sdl/PngFile.h"

namespace {

using namespace engine;
using platform::HeadlessRenderDevice;

// The macro has to expand to a string literal, since the two pieces are joined at compile time.
const char* kAssets = PAGECRAFT_SOURCE_DIR "/tests/data/render";

// The same colours come in two forms: bytes for the pixels read back, and below them floats from 0
// to 1 for what goes into a draw.
constexpr Rgba8 kBlack{0, 0, 0, 255}, kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255},
    kBlue{0, 0, 255, 255}, kYellow{255, 255, 0, 255}, kMagenta{255, 0, 255, 255};
constexpr Color kRedC{1, 0, 0, 1}, kGreenC{0, 1, 0, 1}, kBlueC{0, 0, 1, 1};

std::string Show(Rgba8 p) {
    return "(" + std::to_string(p.r) + "," + std::to_string(p.g) + "," + std::to_string(p.b) + "," +
           std::to_string(p.a) + ")";
}

// Each channel is judged on its own, alpha included. The bytes become int before the subtraction,
// so 0 - 1 gives -1 and does not wrap to 255.
bool Near(Rgba8 a, Rgba8 b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
}

struct Probe {
    int x, y;
    Rgba8 expected;
};

struct PixelCase {
    const char* name;
    Color clear;
    std::function<void(DrawList&, RenderDevice&)> build;
    std::vector<Probe> probes;
    // In steps of one channel. The blended cases ask for 3, since half of 255 falls between two
    // byte values and may round either way.
    int tolerance = 2;
};

class HeadlessDevice : public ::testing::Test {
protected:
    HeadlessRenderDevice device{100, 100, kAssets};

    // The scene gets the device as well as the list so that it can load the textures it draws.
    // Nothing here calls Present(), so a test that needs the frame to end does that itself.
    PixelBuffer Draw(Color clear, const std::function<void(DrawList&, RenderDevice&)>& build) {
        DrawList list;
        build(list, device);
        device.Clear(clear);
        device.Execute(list);
        return device.ReadPixels();
    }
};

TEST_F(HeadlessDevice, QuadsAndGeometryLandWhereTheyShould) {
    const std::vector<PixelCase> cases = {
        {"solid rectangle",
         Color::Black(),
         [](DrawList& l, RenderDevice&) {
             l.AddQuad({.dest = {10, 10, 30, 20}, .tint = kRedC});
         },
         {{20, 20, kRed}, {5, 5, kBlack}, {45, 20, kBlack}, {20, 35, kBlack}}},
        {"turned a quarter about its centre",
         Color::Black(),
         [](DrawList& l, RenderDevice&) {
             // The 60x10 bar is centred on (50, 50), so a quarter turn leaves it over x 45 to 55
             // and y 20 to 80.
             l.AddQuad({.dest = {20, 45, 60, 10}, .rotation = 90, .tint = kGreenC});
         },
         {{50, 25, kGreen}, {50, 75, kGreen}, {25, 50, kBlack}, {75, 50, kBlack}}},
        {"turned clockwise about its top-left corner",
         Color::Black(),
         [](DrawList& l, RenderDevice&) {
             // The corner at (50, 50) stays put and the bar's length swings from right to down,
             // covering x 40 to 50 and y 50 to 90. Turned the other way it would miss the probe at
             // (45, 80).
             l.AddQuad(
                 {.dest = {50, 50, 40, 10}, .rotation = 90, .pivot = {0, 0}, .tint = kGreenC});
         },
         {{45, 80, kGreen}, {80, 55, kBlack}}},
        {"texture as authored",
         Color::Black(),
         [](DrawList& l, RenderDevice& d) {
             l.AddQuad({.texture = d.LoadTexture("halves.png"), .dest = {0, 0, 40, 20}});
         },
         {{5, 10, kRed}, {35, 10, kBlue}, {5, 30, kBlack}}},
        {"texture flipped left to right",
         Color::Black(),
         [](DrawList& l, RenderDevice& d) {
             l.AddQuad(
                 {.texture = d.LoadTexture("halves.png"), .dest = {0, 0, 40, 20}, .flipX = true});
         },
         {{5, 10, kBlue}, {35, 10, kRed}}},
        {"part of a texture",
         Color::Black(),
         [](DrawList& l, RenderDevice& d) {
             // The source counts in the texture's own pixels, unlike the 0 to 1 coordinates of a
             // vertex. From x 4 on the art is blue, so both corners of the quad are blue.
             l.AddQuad({.texture = d.LoadTexture("halves.png"),
                        .dest = {0, 0, 20, 20},
                        .source = Rect{4, 0, 4, 4}});
         },
         {{3, 3, kBlue}, {17, 17, kBlue}}},
        {"tint multiplies the texels",
         Color::Black(),
         [](DrawList& l, RenderDevice& d) {
             // Red times 0 leaves the red half black, while the blue half keeps its full value.
             l.AddQuad({.texture = d.LoadTexture("halves.png"),
                        .dest = {0, 0, 40, 20},
                        .tint = {0, 1, 1, 1}});
         },
         {{5, 10, kBlack}, {35, 10, kBlue}}},
        {"half opacity blends over the clear colour",
         kBlueC,
         [](DrawList& l, RenderDevice&) {
             // Half of red's 255 over half of the clear blue gives about 128, 0, 127, and the
             // result stays opaque.
             l.AddQuad({.dest = {0, 0, 50, 50}, .tint = {1, 0, 0, 0.5f}});
         },
         {{25, 25, {128, 0, 127, 255}}, {75, 75, kBlue}},
         3},
        {"flat art, tinted and half opaque, blends as its colour would",
         kBlueC,
         [](DrawList& l, RenderDevice& d) {
             l.AddQuad({.texture = d.LoadTexture("flat.svg"),
                        .dest = {0, 0, 50, 50},
                        .tint = {1, 0, 0, 0.5f}});
         },
         {{25, 25, {128, 0, 127, 255}}, {75, 75, kBlue}},
         3},
        {"translucent art drawn smaller than its raster",
         Color::Black(),
         [](DrawList& l, RenderDevice& d) {
             // At 6 px wide the two halves meet at x 3, so x 1 is red and x 4 is blue, each at
             // half strength over black, 255 * 0.5.
             l.AddQuad({.texture = d.LoadTexture("halves.png"),
                        .dest = {0, 0, 6, 3},
                        .tint = {1, 1, 1, 0.5f}});
         },
         {{1, 1, {128, 0, 0, 255}}, {4, 1, {0, 0, 128, 255}}, {7, 1, kBlack}},
         3},
        {"clip limits the draws after it and is lifted at the end",
         Color::Black(),
         [](DrawList& l, RenderDevice&) {
             // Were the clip not cleared between the two quads, the green one would stop at x 50
             // as well and the probe at (75, 80) would find black.
             l.SetClip({0, 0, 50, 100});
             l.AddQuad({.dest = {0, 0, 100, 50}, .tint = kRedC});
             l.ClearClip();
             l.AddQuad({.dest = {0, 60, 100, 40}, .tint = kGreenC});
         },
         {{25, 25, kRed}, {75, 25, kBlack}, {75, 80, kGreen}}},
        {"coloured triangle",
         Color::Black(),
         [](DrawList& l, RenderDevice&) {
             std::vector<Vertex> v{{{0, 0}, {}, {1, 1, 0, 1}},
                                   {{100, 0}, {}, {1, 1, 0, 1}},
                                   {{0, 100}, {}, {1, 1, 0, 1}}};
             std::vector<int> i{0, 1, 2};
             l.AddGeometry({}, v, i);
         },
         {{10, 10, kYellow}, {90, 90, kBlack}}},
        {"half-transparent triangle blends over the clear colour",
         kBlueC,
         [](DrawList& l, RenderDevice&) {
             std::vector<Vertex> v{{{0, 0}, {}, {1, 0, 0, 0.5f}},
                                   {{100, 0}, {}, {1, 0, 0, 0.5f}},
                                   {{0, 100}, {}, {1, 0, 0, 0.5f}}};
             std::vector<int> i{0, 1, 2};
             l.AddGeometry({}, v, i);
         },
         {{10, 10, {128, 0, 127, 255}}, {90, 90, kBlue}},
         3},
        {"textured triangles",
         Color::Black(),
         [](DrawList& l, RenderDevice& d) {
             // These corners give no colour of their own, and the probes expect the texels
             // untinted.
             std::vector<Vertex> v{
                 {{0, 0}, {0, 0}}, {{80, 0}, {1, 0}}, {{80, 40}, {1, 1}}, {{0, 40}, {0, 1}}};
             std::vector<int> i{0, 1, 2, 0, 2, 3};
             l.AddGeometry(d.LoadTexture("halves.png"), v, i);
         },
         {{10, 20, kRed}, {70, 20, kBlue}, {50, 60, kBlack}}},
        {"vector art",
         Color::Black(),
         [](DrawList& l, RenderDevice& d) {
             l.AddQuad({.texture = d.LoadTexture("halves.svg"), .dest = {0, 0, 80, 40}});
         },
         {{10, 20, kRed}, {70, 20, kBlue}}},
    };
    for (const PixelCase& c : cases) {
        PixelBuffer px = Draw(c.clear, c.build);
        ASSERT_EQ(px.width, 100) << c.name;
        for (const Probe& p : c.probes) {
            Rgba8 got = px.At(p.x, p.y);
            EXPECT_TRUE(Near(got, p.expected, c.tolerance))
                << c.name << " at (" << p.x << "," << p.y << "): expected " << Show(p.expected)
                << ", got " << Show(got);
        }
    }
}

TEST_F(HeadlessDevice, BadArtLogsOnceAndDrawsAPlaceholder) {
    // The third file does exist, and the path even comes back into the folder. It is refused for
    // climbing out on the way, before any question of whether it can be read.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"missing.png",
         "Texture 'missing.png' could not be loaded (file missing or unreadable); "
         "drawing a placeholder"},
        {"broken.png", "Texture 'broken.png' could not be loaded (not a readable PNG image"},
        {"../render/halves.png",
         "Texture '../render/halves.png' could not be loaded (the path leaves the asset folder)"},
    };
    for (auto [path, line] : cases) {
        LogCapture log;
        TextureHandle h = device.LoadTexture(path);
        // A failure is remembered as a success would be: asking again gives the same handle and
        // adds no second line to the log.
        EXPECT_EQ(device.LoadTexture(path), h) << path;
        EXPECT_EQ(log.Lines().size(), 1u) << path;
        EXPECT_EQ(log.Containing(line, LogLevel::Error).size(), 1u) << path;
        EXPECT_TRUE(h) << path;
        EXPECT_EQ(device.TextureSize(h), Vec2(64, 64)) << path;
        PixelBuffer px = Draw(Color::Black(), [&](DrawList& l, RenderDevice&) {
            l.AddQuad({.texture = h, .dest = {0, 0, 64, 64}});
        });
        // Drawn at its own 64x64 size, the placeholder shows both of its colours within the first
        // 20 pixels of a row.
        EXPECT_EQ(px.At(4, 4), kMagenta) << path;
        EXPECT_EQ(px.At(20, 4), kBlack) << path;
    }
}

TEST_F(HeadlessDevice, VectorArtIsRasterisedAgainOnlyWhenDrawnLarger) {
    TextureHandle h = device.LoadTexture("halves.svg");
    // Read as a difference from the value before, so that work done earlier on the same device
    // does not count.
    auto rasterisations = [&] { return device.Stats().imageRasterisations; };
    std::int64_t before = rasterisations();
    EXPECT_EQ(device.TextureSize(h), Vec2(40, 20));  // measured, not drawn
    EXPECT_EQ(device.RasterSize(h), Vec2());
    auto drawAt = [&](float width) {
        Draw(Color::Black(), [&](DrawList& l, RenderDevice&) {
            l.AddQuad({.texture = h, .dest = {0, 0, width, width / 2}});
        });
        return device.RasterSize(h).x;
    };
    EXPECT_EQ(drawAt(20), 20);  // nobody prepared it: the first draw makes it
    EXPECT_EQ(rasterisations(), before + 1);
    EXPECT_EQ(device.Stats().rastersOnDraw, 1);
    // Larger: the next bucket up comes from the worker; the small raster draws meanwhile.
    EXPECT_EQ(drawAt(200), 20);
    // Without this wait the next draw could still find only the small raster, and its result would
    // depend on how fast the worker is.
    device.WaitForArt();
    // The raster is 224 wide and not 200 because widths are rounded up to a SizeBucket step. That
    // spares a new raster when the art grows a little, as in the draw at 210 below.
    EXPECT_EQ(drawAt(200), 224);
    EXPECT_EQ(rasterisations(), before + 2);
    EXPECT_EQ(drawAt(100), 224);  // smaller: the large raster serves
    EXPECT_EQ(drawAt(210), 224);  // same bucket
    device.WaitForArt();
    EXPECT_EQ(rasterisations(), before + 2);
    EXPECT_EQ(device.Stats().rastersOnDraw, 1);
    EXPECT_EQ(device.TextureSize(h), Vec2(40, 20));  // the authored size never changes
}

TEST_F(HeadlessDevice, PreparedVectorArtIsReadyBeforeItsFirstDraw) {
    // Prepared by name and width before a handle exists. 80 is itself a bucket step, so the raster
    // comes out at exactly 80x40.
    device.PrepareArt("halves.svg", 80);
    device.WaitForArt();
    TextureHandle h = device.LoadTexture("halves.svg");
    PixelBuffer px = Draw(Color::Black(), [&](DrawList& l, RenderDevice&) {
        l.AddQuad({.texture = h, .dest = {0, 0, 80, 40}});
    });
    EXPECT_EQ(device.RasterSize(h), Vec2(80, 40));
    EXPECT_EQ(device.Stats().rastersOnDraw, 0);
    EXPECT_TRUE(Near(px.At(10, 20), kRed, 2)) << Show(px.At(10, 20));
    EXPECT_TRUE(Near(px.At(70, 20), kBlue, 2)) << Show(px.At(70, 20));
}

TEST_F(HeadlessDevice, TextIsRasterisedOncePerStringAndStyle) {
    TextStyle style{.pixelSize = 24};
    std::int64_t before = device.Stats().textRasterisations;
    TextureHandle a = device.RenderText("Hello", style);
    EXPECT_EQ(device.RenderText("Hello", style), a);
    EXPECT_EQ(device.Stats().textRasterisations, before + 1);
    TextStyle red = style;
    red.color = kRedC;
    EXPECT_NE(device.RenderText("Hello", red), a);
    EXPECT_NE(device.RenderText("Hello!", style), a);
    // The other colour and the longer text are textures of their own, which makes three with the
    // first.
    EXPECT_EQ(device.Stats().textRasterisations, before + 3);
    EXPECT_FALSE(device.RenderText("", style));
    EXPECT_FALSE(device.RenderText("   ", style));  // nothing to show: known after one try
    EXPECT_FALSE(device.RenderText("   ", style));
    // The three calls above cost one try between them: the empty string needs none, and the blank
    // one is tried once and its empty result remembered.
    EXPECT_EQ(device.Stats().textRasterisations, before + 4);

    Vec2 size = device.TextureSize(a);
    EXPECT_GT(size.x, 30);
    EXPECT_GT(size.y, 15);
    PixelBuffer px = Draw(Color::Black(), [&](DrawList& l, RenderDevice&) {
        l.AddQuad({.texture = a, .dest = {0, 0, size.x, size.y}});
    });
    // Only pixels above 200 count, which leaves out the faint ones along the soft edges of the
    // letters.
    int lit = 0;
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x) lit += px.At(x, y).r > 200;
    EXPECT_GT(lit, 20) << "white text left no bright pixels";
}

TEST_F(HeadlessDevice, FontChainCoversEveryScriptTheGameSpeaks) {
    std::vector<TTF_Font*> chain = device.fonts().Open("regular", 24);
    ASSERT_EQ(chain.size(), 3u) << "fonts-quicksand, fonts-noto-core and fonts-noto-cjk";
    for (const char* sample : {"Pagecraft décor", "Привет, мир", "Xin chào, Trang trí sổ tay ờ ữ ặ",
                               "你好世界", "こんにちは カタカナ", "안녕하세요"}) {
        for (char32_t c : engine::DecodeUtf8(sample)) {
            // One font of the chain is enough for a character, so no single font has to cover
            // Latin, Cyrillic, Vietnamese, Chinese, Japanese and Korean together.
            bool provided = false;
            for (TTF_Font* f : chain) provided = provided || TTF_GlyphIsProvided32(f, c);
            EXPECT_TRUE(provided) << sample << " U+" << std::hex << static_cast<unsigned>(c);
        }
    }
}

TEST_F(HeadlessDevice, LanguagePicksTheRegionalFormsOfSharedCharacters) {
    TextStyle style{.pixelSize = 48};
    auto drawn = [&](TextureHandle t) {
        return Draw(Color::Black(), [&](DrawList& l, RenderDevice& d) {
            l.AddQuad({.texture = t, .dest = {0, 0, d.TextureSize(t).x, d.TextureSize(t).y}});
        });
    };
    // Chinese and Japanese share the code points of these two characters but draw them
    // differently, so with one string and one style only the language can change the pixels. The
    // device begins with the Japanese forms.
    TextureHandle japanese = device.RenderText("直骨", style);
    PixelBuffer jp = drawn(japanese);
    device.SetTextLanguage("ChineseSimplified");
    EXPECT_EQ(device.TextureSize(japanese), Vec2()) << "old text must go stale";
    TextureHandle chinese = device.RenderText("直骨", style);
    EXPECT_NE(drawn(chinese).rgba, jp.rgba);
    device.SetTextLanguage("Japanese");
    // The old handle is stale by now, so the text is drawn anew and has to match the first picture
    // byte for byte.
    EXPECT_EQ(drawn(device.RenderText("直骨", style)).rgba, jp.rgba);
}

TEST_F(HeadlessDevice, WrappingKeepsLinesInsideTheWidth) {
    TextStyle one{.pixelSize = 20};
    TextStyle wrapped = one;
    wrapped.wrapWidth = 120;
    // The texts need three kinds of break: at spaces, between characters written without spaces,
    // and inside a single word wider than the box.
    for (const char* text :
         {"the quick brown fox jumps over the lazy dog", "你好你好你好你好你好你好你好你好",
          "Supercalifragilisticexpialidocious"}) {
        Vec2 line = device.TextureSize(device.RenderText(text, one));
        Vec2 box = device.TextureSize(device.RenderText(text, wrapped));
        EXPECT_LE(box.x, 120) << text;
        EXPECT_GE(box.y, line.y * 2) << text;
    }
    Vec2 twoLines = device.TextureSize(device.RenderText("a\nb", one));
    // The 2 px of slack allow for a line step slightly smaller than the height of one line's own
    // texture.
    EXPECT_GE(twoLines.y, device.TextureSize(device.RenderText("a", one)).y * 2 - 2);
}

TEST_F(HeadlessDevice, UnusedTextIsDroppedAndItsHandleGoesStale) {
    TextStyle style{.pixelSize = 8};
    TextureHandle first = device.RenderText("t0", style);
    for (int i = 1; i < 300; ++i) device.RenderText("t" + std::to_string(i), style);
    TextureHandle kept;
    // Only one text is asked for in these frames, so the 300 made before them go unused long
    // enough to be dropped.
    for (int f = 0; f < 130; ++f) {
        // Asking for the text counts as using it, although nothing draws the handle, and so it
        // still has the same handle after the loop.
        kept = device.RenderText("kept", style);
        device.Present();
    }
    EXPECT_EQ(device.TextureSize(first), Vec2());
    EXPECT_EQ(device.RenderText("kept", style), kept);
    TextureHandle again = device.RenderText("t0", style);
    EXPECT_NE(again, first);  // a new generation even if it reuses the slot
    EXPECT_GT(device.TextureSize(again).x, 0);
}

// A picture the game kept in the data folder loads by its name there, only as a PNG inside
// that folder, read on the worker (a missing one is known once it has looked); one that no
// frame draws for a while is let go and loads again when asked.
TEST_F(HeadlessDevice, DataFolderPicturesLoadInsideTheFolderAndGoWhenUnused) {
    const auto data = std::filesystem::temp_directory_path() /
                      ("pagecraft_data_pictures_" + std::to_string(::getpid()));
    // Kept so that later tests in this process find the folder they had.
    const std::filesystem::path before = engine::DataFolder();
    engine::SetDataFolder(data);
    PixelBuffer red{4, 2, std::vector<std::uint8_t>(4 * 2 * 4, 255)};
    // Pixels are four bytes, red, green, blue and alpha. Starting at 1 and stepping by 4 clears
    // green and blue in each and leaves red and alpha at 255.
    for (std::size_t i = 1; i < red.rgba.size(); i += 4) red.rgba[i] = red.rgba[i + 1] = 0;
    ASSERT_TRUE(platform::SavePng(red, data / "journal" / "page.png"));
    // A real picture just outside the folder: without the path check, the climbing names below
    // would find a file and load.
    ASSERT_TRUE(platform::SavePng(red, data.parent_path() / "outside.png"));

    // The handle is given out before the file has been looked at, so a valid handle does not yet
    // mean there is a picture.
    TextureHandle page = device.LoadDataPicture("journal/page.png");
    EXPECT_EQ(device.TextureSize(page), Vec2()) << "no size before it is read";
    device.WaitForArt();
    EXPECT_EQ(device.TextureSize(page), Vec2(4, 2));
    EXPECT_EQ(device.LoadDataPicture("journal/page.png"), page) << "asked again: a lookup";
    {
        LogCapture log;
        // These names are refused on sight with an empty handle, without waiting for the worker:
        // two climb out, one is absolute, one is no PNG and one is empty.
        for (const char* name :
             {"../outside.png", "journal/../../outside.png", "/etc/passwd", "journal/page.svg", ""})
            EXPECT_FALSE(device.LoadDataPicture(name)) << name;
        EXPECT_TRUE(device.LoadDataPicture("journal/missing.png")) << "not looked for yet";
        device.WaitForArt();
        EXPECT_FALSE(device.LoadDataPicture("journal/missing.png"));
        // Six names fail, the five in the loop and the missing file, and the two climbing ones log
        // one line more each, which makes 8.
        EXPECT_EQ(log.Count(LogLevel::Error), 6 + 2) << "one line each (climbing names twice)";
    }
    // Nothing draws or asks for the page in these frames, and Present() is what moves the device
    // on from one to the next.
    for (int f = 0; f < 130; ++f) device.Present();
    EXPECT_EQ(device.TextureSize(page), Vec2()) << "let go once unused";
    TextureHandle again = device.LoadDataPicture("journal/page.png");
    device.WaitForArt();
    EXPECT_EQ(device.TextureSize(again), Vec2(4, 2));
    engine::SetDataFolder(before);
    std::filesystem::remove_all(data);
    std::filesystem::remove(data.parent_path() / "outside.png");
}

// A data folder picture is read and decoded on the worker: the frame that first asks for it
// shows the sheet under it, and it shows from the frame after the worker is done (a screenshot
// waits for it). One whose pixels are damaged past its header logs once and stays a plain
// sheet, as the empty handle draws.
TEST_F(HeadlessDevice, DataFolderPictureShowsOnceTheWorkerHasDecodedIt) {
    const auto data = std::filesystem::temp_directory_path() /
                      ("pagecraft_decoded_pictures_" + std::to_string(::getpid()));
    const std::filesystem::path before = engine::DataFolder();
    engine::SetDataFolder(data);
    PixelBuffer red{8, 8, std::vector<std::uint8_t>(8 * 8 * 4, 255)};
    for (std::size_t i = 1; i < red.rgba.size(); i += 4) red.rgba[i] = red.rgba[i + 1] = 0;
    ASSERT_TRUE(platform::SavePng(red, data / "album" / "kept.png"));
    std::optional<std::string> bytes = platform::EncodePng(red, "damaged");
    ASSERT_TRUE(bytes);
    // A PNG's signature takes 8 bytes and its header chunk 25, 33 together, so a cut at 40 falls
    // inside the chunk that follows.
    bytes->resize(40);  // the header and a little: the size is known, the pixels are not
    ASSERT_TRUE(engine::WriteFileAtomically(data / "album" / "damaged.png", *bytes));

    // The picture is asked for anew on each call, as a frame of the game would. The pixel read
    // lies inside the 40x40 quad, so black means that nothing was drawn over the clear colour.
    auto drawPicture = [&](const char* name) {
        device.Clear(Color::Black());
        DrawList list;
        list.AddQuad({.texture = device.LoadDataPicture(name), .dest = {0, 0, 40, 40}});
        device.Execute(list);
        return device.ReadPixels().At(20, 20);
    };
    EXPECT_EQ(Show(drawPicture("album/kept.png")), Show(kBlack)) << "first sight: not yet";
    device.WaitForArt();
    EXPECT_EQ(device.TextureSize(device.LoadDataPicture("album/kept.png")), Vec2(8, 8));
    EXPECT_EQ(Show(drawPicture("album/kept.png")), Show(kRed));

    LogCapture log;
    EXPECT_EQ(Show(drawPicture("album/damaged.png")), Show(kBlack));
    device.WaitForArt();
    // White is the plain untinted sheet. It differs from the black of the frame before, when the
    // worker had not yet found the damage.
    EXPECT_EQ(Show(drawPicture("album/damaged.png")), Show(Rgba8{255, 255, 255, 255}));
    EXPECT_FALSE(device.LoadDataPicture("album/damaged.png")) << "known not to load";
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    engine::SetDataFolder(before);
    std::filesystem::remove_all(data);
}

// A picture the writer has not made yet (a page kept a moment ago, behind a slow disk) is
// made for the screen on the worker, never on the thread that draws.
TEST_F(HeadlessDevice, APictureStillToBeMadeIsMadeOffTheDrawingThread) {
    const auto data = std::filesystem::temp_directory_path() /
                      ("pagecraft_unmade_pictures_" + std::to_string(::getpid()));
    const std::filesystem::path before = engine::DataFolder();
    engine::SetDataFolder(data);
    // The test's hold on the disk: the write of first.bin blocks until this promise is kept, so
    // whatever is queued behind it stays unwritten while the picture is asked for.
    std::promise<void> diskAnswers;
    std::shared_future<void> answered = diskAnswers.get_future().share();
    // The exchange hands back the writer in use until now, which has to be kept alive here to be
    // put back at the end.
    auto previous = engine::DataWriter::ExchangeGlobal(
        std::make_unique<engine::DataWriter>(engine::DataWriter::Options{
            .write = [answered](const std::filesystem::path& file, std::string_view) {
                if (file.filename() == "first.bin") answered.wait();
                return std::string();
            }}));
    engine::DataWriter& writer = engine::DataWriter::Global();
    writer.Write(data / "first.bin", "x");  // holds the writer until the disk answers
    std::mutex mutex;
    std::vector<std::thread::id> madeOn;
    // The maker may be called from the art worker as well as from the writer's own thread, so it
    // notes the thread of each run under the lock.
    writer.WriteMade(data / "album" / "fresh.png", [&]() -> std::optional<std::string> {
        std::lock_guard lock(mutex);
        madeOn.push_back(std::this_thread::get_id());
        return platform::EncodePng(PixelBuffer{8, 8, std::vector<std::uint8_t>(8 * 8 * 4, 255)},
                                   "fresh");
    });

    TextureHandle fresh = device.LoadDataPicture("album/fresh.png");
    // This has to return while the writer is still blocked, which it can do only if the art worker
    // makes the picture itself and does not wait for the file.
    device.WaitForArt();
    EXPECT_EQ(device.TextureSize(fresh), Vec2(8, 8));
    {
        std::lock_guard lock(mutex);
        // Without this check the loop below would pass on an empty list, even if the picture had
        // never been made.
        ASSERT_FALSE(madeOn.empty());
        for (std::thread::id id : madeOn) EXPECT_NE(id, std::this_thread::get_id());
    }
    // The disk must answer before the writer is replaced. Its thread is still inside the write of
    // first.bin and would otherwise never come back.
    diskAnswers.set_value();
    engine::DataWriter::ExchangeGlobal(std::move(previous));
    engine::SetDataFolder(before);
    std::filesystem::remove_all(data);
}

// Art that stands still is drawn from copies the device keeps once it has been drawn two
// frames in a row: they look as the art drawn directly does, at whole pixels.
// A kept picture drawn a command a part, inside frames under way, comes out as the one
// drawn at once (a clip set in one part still holds in the next) and leaves the frames
// alone.
TEST_F(HeadlessDevice, PictureDrawnInPartsMatchesOneDrawnAtOnce) {
    TextureHandle art = device.LoadTexture("halves.svg");
    DrawList list;
    list.AddQuad({.dest = {0, 0, 60, 80}, .tint = kBlueC});
    list.SetClip({10, 10, 30, 30});
    list.AddQuad({.texture = art, .dest = {5, 5, 50, 25}, .rotation = 10});
    list.AddQuad({.dest = {0, 30, 60, 20}, .tint = kRedC});
    list.ClearClip();
    list.AddQuad({.dest = {50, 70, 10, 10}, .tint = kGreenC});
    // Tall enough to be read back in three bands of rows.
    const PixelBuffer whole = device.DrawOffscreen(60, 300, Color::Black(), list);
    ASSERT_EQ(whole.width, 60);
    // The red band covers y 30 to 50 but the clip ends at y 40, so at y 45 the blue under it has
    // to show.
    ASSERT_EQ(whole.At(20, 45), kBlue) << "the clip held the red band";

    std::unique_ptr<PictureDrawing> picture = device.StartPicture(60, 300, Color::Black(), list);
    ASSERT_TRUE(picture);
    int parts = 0;
    for (bool finished = false; !finished;) {
        // Each round is a frame of its own with a part of the picture drawn in the middle. The
        // clear before it and the quad after it show whether the picture leaves its target or its
        // clip behind on the device.
        device.Clear(kGreenC);
        // With no time to spend, a call still does one part, so the loop always moves on. True
        // comes with the part that completes the picture.
        finished = picture->DrawSome(std::chrono::microseconds{0});
        ++parts;
        device.DrawQuad({.dest = {0, 0, 10, 10}, .tint = kRedC});
        const PixelBuffer frame = device.ReadPixels();
        ASSERT_EQ(frame.width, 100);
        EXPECT_EQ(frame.At(5, 5), kRed);
        EXPECT_EQ(frame.At(30, 30), kGreen) << "no part of the picture in the frame";
        device.Present();
    }
    // Six commands, one clear and three bands of rows make 10 parts.
    EXPECT_EQ(parts, static_cast<int>(list.Size()) + 1 + 3)
        << "no time to spare: the picture is cleared, one command a part, one band of rows a part";
    const PixelBuffer drawn = picture->TakePixels();
    // No tolerance here: both ways run the same commands, so stopping between them may not change
    // a single byte.
    EXPECT_EQ(drawn.rgba, whole.rgba);
}

// SDL's own software triangles read outside big art drawn over big triangles (a cut piece
// the size of the page, in a kept picture); the device hands them over in smaller parts.
TEST_F(HeadlessDevice, BigTurnedArtInAPictureComesOutWhole) {
    TextureHandle art = device.LoadTexture("halves.svg");
    DrawList list;
    // Twice the picture's size and a little turned, so that it is drawn as triangles
    // rather than copied as a rectangle.
    std::vector<Vertex> v{{{-490, -250}, {0, 0}},
                          {{1510, -240}, {1, 0}},
                          {{1490, 750}, {1, 1}},
                          {{-510, 740}, {0, 1}}};
    list.AddGeometry(art, v, std::vector<int>{0, 1, 2, 0, 2, 3});
    const PixelBuffer px = device.DrawOffscreen(1000, 500, Color::Black(), list);
    ASSERT_EQ(px.width, 1000);
    EXPECT_GE(device.RasterSize(art).x, 2000) << "art as wide as it is drawn";
    // The turned quad is centred on (500, 250), where the red and blue halves meet. The probes at
    // 450 and 550 lie on either side of that seam and the other four near the picture's corners.
    const Probe probes[] = {{20, 20, kRed},    {450, 250, kRed}, {20, 480, kRed},
                            {550, 250, kBlue}, {980, 20, kBlue}, {980, 480, kBlue}};
    for (const Probe& p : probes)
        EXPECT_TRUE(Near(px.At(p.x, p.y), p.expected, 2))
            << p.x << "," << p.y << ": " << Show(px.At(p.x, p.y));
}

// Cut pieces draw art as triangles: the raster follows how far the triangles stretch the
// art, whichever way they are turned, and a sliver left along an earlier cut, which
// stretches a sliver of texture over a few pixels, asks for nothing bigger.
TEST_F(HeadlessDevice, ArtDrawnAsTrianglesIsRasterisedToItsStretch) {
    // In the third case 80 px show half of the art, so the whole would be 160 wide. In the sliver,
    // 6 px show about a millionth of the width, and following that stretch would ask for a raster
    // some 6 million pixels wide.
    const struct {
        const char* name;
        std::vector<Vertex> corners;
        float width;  // of the raster, at least
    } cases[] = {
        {"upright, the whole art 160 px across",
         {{{0, 0}, {0, 0}}, {{160, 0}, {1, 0}}, {{160, 80}, {1, 1}}, {{0, 80}, {0, 1}}},
         160},
        {"a quarter turn: its width runs up the screen",
         {{{0, 160}, {0, 0}}, {{0, 0}, {1, 0}}, {{80, 0}, {1, 1}}, {{80, 160}, {0, 1}}},
         160},
        {"the right half, 80 px across",
         {{{0, 0}, {0.5f, 0}}, {{80, 0}, {1, 0}}, {{80, 80}, {1, 1}}, {{0, 80}, {0.5f, 1}}},
         160},
        {"a sliver",
         {{{10, 0}, {0.82f, 0}},
          {{16, 0}, {0.82f + 1e-6f, 0}},
          {{16, 80}, {0.82f + 1e-6f, 1}},
          {{10, 80}, {0.82f, 1}}},
         0},
    };
    for (const auto& c : cases) {
        // Each case gets a device of its own, since a large raster made for one would serve the
        // next and hide what that one asks for.
        HeadlessRenderDevice fresh{100, 100, kAssets};
        TextureHandle art = fresh.LoadTexture("halves.svg");
        DrawList list;
        list.AddGeometry(art, c.corners, std::vector<int>{0, 1, 2, 0, 2, 3});
        fresh.Execute(list);
        const float width = fresh.RasterSize(art).x;
        EXPECT_GE(width, c.width) << c.name;
        // Rounding up to a bucket step adds at most a quarter. For the sliver, which names no
        // least width, the bound falls back on the art's own 40 px, so 50 is the most it may take.
        EXPECT_LE(width, std::max(c.width, 40.f) * 1.25f) << c.name;
    }
}

TEST_F(HeadlessDevice, KeptCopiesDrawAsTheArtItself) {
    TextureHandle art = device.LoadTexture("halves.svg");
    // Between them the quads use fractions of a pixel, turns, a pivot off the centre, a flip, a
    // part of the art and tints, each of which a copy could get wrong on its own.
    auto build = [&](DrawList& l, RenderDevice&) {
        l.AddQuad({.texture = art, .dest = {3.5f, 2.25f, 37, 19}, .tint = {1, 1, 1, 0.7f}});
        l.AddQuad({.texture = art, .dest = {50, 10, 40, 20}, .rotation = 30});
        l.AddQuad({.texture = art,
                   .dest = {-10.5f, 50, 45, 23},
                   .rotation = -12,
                   .pivot = {0, 1},
                   .tint = {0.5f, 1, 1, 0.8f}});
        l.AddQuad({.texture = art, .dest = {60, 60, 30, 15}, .flipX = true});
        l.AddQuad({.texture = art, .dest = {40, 80, 42, 21}, .source = Rect{10, 0, 20, 20}});
    };
    // The first frame has no copies to draw from. The art then has to stand still over two frames,
    // each ended by Present(), so the third is the one that can come from the copies.
    const PixelBuffer direct = Draw(kGreenC, build);
    device.Present();
    Draw(kGreenC, build);
    device.Present();
    const PixelBuffer kept = Draw(kGreenC, build);
    ASSERT_EQ(direct.rgba.size(), kept.rgba.size());
    int unlike = 0;
    for (int y = 0; y < direct.height; ++y)
        for (int x = 0; x < direct.width; ++x)
            if (!Near(direct.At(x, y), kept.At(x, y), 8)) {
                ADD_FAILURE() << "at (" << x << "," << y << "): " << Show(direct.At(x, y))
                              << " drawn directly, " << Show(kept.At(x, y)) << " from a copy";
                // Gives up at the sixth pixel that differs, so a wholly wrong copy does not report
                // all 10,000 of them.
                if (++unlike > 5) return;
            }
}

// Art drawn at another size than its raster is copied from a scaled copy the device keeps:
// a texture made in the place of a dropped one must never show the dropped one's pixels.
TEST_F(HeadlessDevice, ScaledArtShowsTheTexturesOwnPixels) {
    // The tolerance of 60 takes in pixels a little short of the full colour, yet cannot confuse
    // red with blue, which lie 255 apart in two channels.
    auto countNear = [](const PixelBuffer& px, Rgba8 colour) {
        int n = 0;
        for (int y = 0; y < px.height; ++y)
            for (int x = 0; x < px.width; ++x) n += Near(px.At(x, y), colour, 60) ? 1 : 0;
        return n;
    };
    auto drawScaled = [&](Color colour) {
        PixelBuffer px;
        for (int frame = 0; frame < 3; ++frame) {  // a copy is kept from the second frame on
            // The same text and style give the same handle in each of the three frames, so the
            // device sees one texture standing still. At 90x60 it is stretched well beyond its own
            // size.
            TextureHandle t = device.RenderText("Wm", {.pixelSize = 16, .color = colour});
            px = Draw(Color::Black(), [&](DrawList& l, RenderDevice&) {
                l.AddQuad({.texture = t, .dest = {0, 0, 90, 60}});
            });
            device.Present();
        }
        return px;
    };
    PixelBuffer red = drawScaled(kRedC);
    ASSERT_GT(countNear(red, kRed), 50);
    device.SetTextLanguage("Japanese");  // drops every text texture at once
    PixelBuffer blue = drawScaled(kBlueC);
    EXPECT_GT(countNear(blue, kBlue), 50);
    // Not one red pixel may remain. The blue text can take the place the red one had, and a copy
    // looked up by place alone would still show the old letters.
    EXPECT_EQ(countNear(blue, kRed), 0);
}

TEST_F(HeadlessDevice, ScreenshotRoundTripsThroughPng) {
    PixelBuffer px = Draw(kBlueC, [](DrawList& l, RenderDevice&) {
        l.AddQuad({.dest = {0, 0, 50, 100}, .tint = kRedC});
    });
    auto path = std::filesystem::temp_directory_path() / "pagecraft_render_test" / "shot.png";
    ASSERT_TRUE(platform::SavePng(px, path));
    platform::SurfacePtr loaded(IMG_Load(path.string().c_str()));
    ASSERT_TRUE(loaded);
    // IMG_Load chooses the pixel format from the file, so the picture is converted to a known byte
    // order before its bytes are read.
    platform::SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    ASSERT_EQ(rgba->w, 100);
    auto* bytes = static_cast<const std::uint8_t*>(rgba->pixels);
    auto at = [&](int x, int y) {
        // A row is stepped over by pitch and not by width * 4, as SDL may pad the rows of a
        // surface.
        const std::uint8_t* p = bytes + y * rgba->pitch + x * 4;
        return Rgba8{p[0], p[1], p[2], p[3]};
    };
    EXPECT_EQ(at(10, 10), kRed);
    EXPECT_EQ(at(90, 10), kBlue);
    std::filesystem::remove_all(path.parent_path());

    LogCapture log;
    EXPECT_FALSE(platform::SavePng(PixelBuffer{}, path));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

}  // namespace

namespace {

// Headless frames draw translucent fills and textured triangles with loops of our own; a
// picture drawn off-screen still goes through SDL's. Both must give the same pixels, but for
// a texel's step where a triangle's edge or a scaled texel falls otherwise.
TEST_F(HeadlessDevice, OwnLoopsDrawWhatSdlDraws) {
    TextureHandle halves = device.LoadTexture("halves.png");
    auto build = [&](DrawList& l, RenderDevice& d) {
        l.AddQuad({.texture = halves, .dest = {0, 0, 100, 100}});
        // Reaches past the frame on all four sides, so each pixel of the art is blended with the
        // fill and its outer edges stay out of the comparison.
        l.AddQuad({.dest = {-5, -5, 110, 110}, .tint = {0.09f, 0.07f, 0.1f, 0.6f}});
        l.SetClip({10, 20, 50, 60});
        // The clip cuts this quad from x 5.7 to 86.6 down to x 10 to 60, while its top and bottom
        // stay inside the clip and end at fractions of a pixel.
        l.AddQuad({.dest = {5.7f, 30.2f, 80.9f, 10.5f}, .tint = {1, 1, 0.5f, 0.3f}});
        l.ClearClip();
        // A turned sheet, tinted, a shadow fading across it from a text's soft edges, and
        // the text itself on a slant, untinted.
        const std::vector<Vertex> sheet{{{20.3f, 10.8f}, {0, 0}, {0.5f, 1, 1, 0.8f}},
                                        {{90.1f, 25.5f}, {1, 0}, {0.5f, 1, 1, 0.8f}},
                                        {{75.6f, 80.2f}, {1, 1}, {0.5f, 1, 1, 0.8f}},
                                        {{8.4f, 60.9f}, {0, 1}, {0.5f, 1, 1, 0.8f}}};
        // The two triangles share the diagonal from corner 0 to corner 2. Translucent pixels along
        // it must be blended once, as a second time would show as a line.
        const std::vector<int> quad{0, 1, 2, 0, 2, 3};
        l.AddGeometry(halves, sheet, quad);
        TextureHandle text = d.RenderText("Wm", {.pixelSize = 40, .color = {1, 1, 1, 1}});
        // The corners' opacity runs from 0 on the left to 0.45 on the right, so the loops have to
        // multiply a value that changes along the row with the text's own soft alpha.
        const std::vector<Vertex> shadow{{{0, 50}, {0, 0}, {0, 0, 0, 0}},
                                         {{100, 50}, {1, 0}, {0, 0, 0, 0.45f}},
                                         {{100, 100}, {1, 1}, {0, 0, 0, 0.45f}},
                                         {{0, 100}, {0, 1}, {0, 0, 0, 0}}};
        l.AddGeometry(text, shadow, quad);
        const std::vector<Vertex> slant{
            {{5, 5}, {0, 0}}, {{70, 15}, {1, 0}}, {{65, 55}, {1, 1}}, {{2, 45}, {0, 1}}};
        l.AddGeometry(text, slant, quad);
    };
    DrawList list;
    build(list, device);
    // One scene goes both ways: off-screen through SDL's drawing, then as a frame through the
    // device's own loops.
    const PixelBuffer sdl = device.DrawOffscreen(100, 100, kGreenC, list);
    const PixelBuffer own = Draw(kGreenC, build);
    ASSERT_EQ(sdl.rgba.size(), own.rgba.size());
    // A pixel or so of rounding at an edge, no more.
    int unlike = 0;
    // The counter goes up for each pixel more than one step off, but only the first five are
    // described. The total is judged after the loop.
    for (int y = 0; y < own.height; ++y)
        for (int x = 0; x < own.width; ++x)
            if (!Near(sdl.At(x, y), own.At(x, y), 1) && ++unlike <= 5)
                ADD_FAILURE() << "at (" << x << "," << y << "): " << Show(sdl.At(x, y))
                              << " from SDL, " << Show(own.At(x, y)) << " from our own loops";
    EXPECT_LE(unlike, 5);
}

TEST_F(HeadlessDevice, OnlyQuadsThatCanShowAreDrawn) {
    struct Case {
        const char* name;
        QuadCommand quad;
        bool drawn;
    };
    // The pivot of the one turned in lies at x -60 + 1.4 * 50 = 10 and y 45, so the quarter turn
    // carries the bar to x 5 to 15 and y -25 to 25, partly in view. The quad below starts at y
    // 100, just past the last row, 99.
    const std::vector<Case> cases = {
        {"inside", {.dest = {10, 10, 20, 20}}, true},
        {"left of the view", {.dest = {-30, 10, 20, 20}}, false},
        {"below the view", {.dest = {10, 100, 20, 20}}, false},
        {"overlapping the edge", {.dest = {90, 90, 20, 20}}, true},
        {"invisible", {.dest = {10, 10, 20, 20}, .tint = {1, 1, 1, 0}}, false},
        // Its rectangle is outside, but turned about a far pivot it swings in.
        {"turned in from outside",
         {.dest = {-60, 40, 50, 10}, .rotation = 90, .pivot = {1.4f, 0.5f}},
         true},
        {"turned, still outside", {.dest = {-60, 40, 20, 10}, .rotation = 45}, false},
    };
    for (const Case& c : cases) {
        // The counter runs on from case to case, so only its growth over this one draw is
        // compared.
        std::int64_t before = device.Stats().quads;
        Draw(Color::Black(), [&](DrawList& l, RenderDevice&) { l.AddQuad(c.quad); });
        EXPECT_EQ(device.Stats().quads - before, c.drawn ? 1 : 0) << c.name;
    }
}

}  // namespace
