#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/sdl/SvgRaster.h"

namespace {

using engine::Vec2;

TEST(SvgRaster, DocumentSizeIsReadFromTheRootElementOrLeftToTheRasteriser) {
    struct Case {
        const char* svg;
        std::optional<Vec2> size;
    };
    const std::vector<Case> cases = {
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="96" height="48">)", Vec2(96, 48)},
        {R"(<?xml version="1.0"?><svg width='30px' height='20px'>)", Vec2(30, 20)},
        {R"(<svg viewBox="0 0 120 80"><rect width="5" height="5"/>)", Vec2(120, 80)},
        {R"(<svg viewBox="0,0,12.5,8.9">)", Vec2(12, 8)},  // whole pixels, as rasterised
        {R"(<svg stroke-width="3" width="64" height="32">)", Vec2(64, 32)},
        {R"(<svg width="10mm" height="10mm">)", std::nullopt},
        {R"(<svg width="100%" height="100%" viewBox="0 0 10 10">)", std::nullopt},
        {R"(<svg width="40">)", std::nullopt},
        {R"(<svg><rect width="5" height="5"/></svg>)", std::nullopt},
        {R"(<svg width="0" height="10">)", std::nullopt},
        {R"(<svg width="40" height="20")", std::nullopt},  // cut off
        {"not a picture", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::SvgDocumentSize(c.svg), c.size) << c.svg;
}

}  // namespace
