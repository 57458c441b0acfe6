#include <gtest/gtest.h>

#include <filesystem>

#include "engine/loop/Engine.h"
#include "engine/ui/Text.h"
#include "engine/view/SceneRenderer.h"
#include "platform/headless/HeadlessRenderDevice.h"
#include "support/UiBuild.h"

using namespace engine;

namespace {

const std::filesystem::path kAssets = std::filesystem::path(PAGECRAFT_SOURCE_DIR) / "assets";

struct Case {
    const char* text;
    Vec2 box;
    bool shrinks;  // set smaller than its size
    bool cut;      // ends in "…"
};

// A label with a long translation shrinks before a line breaks inside a word; what cannot
// fit at the smallest size is cut with "…"; scripts that break anywhere may break
// between characters.
TEST(TextFit, WrapsAtWordsShrinksThenCuts) {
    const Case cases[] = {
        {"АНГЛИЙСКИЙ", {230, 100}, true, false},
        {"FRANZÖSISCH", {230, 100}, true, false},
        {"Play", {230, 100}, false, false},
        {"ФРАНЦУЗСКИЙ ФРАНЦУЗСКИЙ ФРАНЦУЗСКИЙ", {120, 40}, true, true},
        {"日本語のテキストは文字の間で改行できます", {400, 200}, false, false},
    };
    for (const Case& c : cases) {
        Engine e;
        platform::HeadlessRenderDevice device(540, 960, kAssets);
        ASSERT_TRUE(device.ok());
        SceneRenderer renderer(device);
        Canvas& canvas = uibuild::OverlayCanvas();
        auto& label = uibuild::Ui("Label", &canvas.transform(), c.box);
        auto& text = label.gameObject().AddComponent<Text>();
        text.text = c.text;
        text.fontSize = 36;
        text.minFontSize = 18;
        text.wrap = true;
        renderer.Render(e.scene());
        EXPECT_EQ(text.FittedFontSize() < 36, c.shrinks) << c.text;
        EXPECT_EQ(text.Shown() != text.text, c.cut) << c.text << " shown as " << text.Shown();
        EXPECT_TRUE(text.FitsBox()) << c.text;
    }
}

// A label that may not shrink tells when its word is broken or it runs out of its box.
TEST(TextFit, ALabelThatCannotShrinkSaysItDoesNotFit) {
    Engine e;
    platform::HeadlessRenderDevice device(540, 960, kAssets);
    SceneRenderer renderer(device);
    Canvas& canvas = uibuild::OverlayCanvas();
    auto& label = uibuild::Ui("Label", &canvas.transform(), {150, 200});
    auto& text = label.gameObject().AddComponent<Text>();
    text.text = "FRANZÖSISCH";
    text.fontSize = 36;
    renderer.Render(e.scene());
    EXPECT_FALSE(text.FitsBox()) << "the word breaks across lines";
    text.text = "Play";
    EXPECT_TRUE(text.FitsBox());
}

// A word a fraction of a pixel wider than its line would be broken by the rasteriser,
// which wraps at whole pixels: the label shrinks instead and the word stays whole.
TEST(TextFit, AWordJustWiderThanItsLineInWholePixelsShrinks) {
    Engine e;
    platform::HeadlessRenderDevice device(540, 960, kAssets);
    SceneRenderer renderer(device);
    Canvas& canvas = uibuild::OverlayCanvas();
    auto& label = uibuild::Ui("Label", &canvas.transform(), {400, 200});
    auto& text = label.gameObject().AddComponent<Text>();
    text.text = "ИТАЛЬЯНСКИЙ";
    text.fontSize = 36;
    text.minFontSize = 18;
    renderer.Render(e.scene());
    const float word = text.preferredWidth();
    const float oneLine = text.preferredHeight();
    label.sizeDelta = {word - 0.4f, 200};
    renderer.Render(e.scene());
    EXPECT_LT(text.FittedFontSize(), 36);
    EXPECT_LT(text.preferredHeight(), oneLine) << "one line, set smaller";
    EXPECT_TRUE(text.FitsBox());
}

}  // namespace
