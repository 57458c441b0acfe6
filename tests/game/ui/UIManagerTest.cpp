/*
 * Checks how UIManager fits camera and canvas to the screen, builds links and feedback mails, and
 * reads build settings and device data, along with three components that place or size UI by the
 * screen. Static calculations are compared with tables of inputs and results. The other tests run
 * in a headless world whose raw input supplies the viewport size, while guards give access to a
 * fake device and a fake link opener. Screen and device values are set before the frame or call
 * that reads them.
 */
#include "game/ui/UIManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>

#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/scene2d/Camera.h"
#include "engine/ui/CanvasScaler.h"
#include "game/data/BuildSettings.h"
#include "game/ui/AutoSetAnchorPosForIphonex.h"
#include "game/ui/FakeDevice.h"
#include "game/ui/UICanvasScale.h"
#include "game/ui/UITextScale.h"
#include "support/HeadlessWorld.h"
#include "support/UiBuild.h"

using game::UIManager;

TEST(UIManager, CameraFitByScreenShape) {
    struct Case {
        engine::Vec2 screen;
        float ortho;
        bool matchHeight;
    };
    // The size is 7.5 at a width-to-height ratio of 0.5625 and grows by the factor between the two
    // ratios on either side of it. 1080x2340 is taller: 7.5 × 2340/1920 = 9.140625. 1536x2048 has
    // 0.75: 7.5 × 0.75/0.5625 = 10, and being wider it matches the height. An empty 0x0 screen
    // keeps 7.5 instead of dividing by zero.
    for (auto [screen, ortho, matchHeight] :
         {Case{{1080, 1920}, 7.5f, false}, Case{{1080, 2340}, 9.140625f, false},
          Case{{1536, 2048}, 10.f, true}, Case{{1920, 1080}, 7.5f / 0.31640625f, true},
          Case{{0, 0}, 7.5f, false}}) {
        auto fit = UIManager::FitFor(screen);
        EXPECT_NEAR(fit.orthographicSize, ortho, 1e-4) << screen.x << "x" << screen.y;
        EXPECT_EQ(fit.matchHeight, matchHeight) << screen.x << "x" << screen.y;
    }
}

TEST(UIManager, FitsTheMainCameraAndCanvasAtTheFirstFrame) {
    HeadlessWorld w(0.05f);
    // Set before the first Step, because the fit is made in the first frames and the counter below
    // expects it just once.
    w.engine().input().raw.viewportSize({1536, 2048});
    auto& camera = engine::GameObject::Create("Main Camera").AddComponent<engine::Camera>();
    auto& canvas = uibuild::OverlayCanvas();
    // The cast to a reference throws if the canvas has no RectTransform, so a wrong set-up ends
    // the test here.
    dynamic_cast<engine::RectTransform&>(canvas.transform()).sizeDelta = {1080, 1440};
    auto& scaler = canvas.gameObject().AddComponent<engine::CanvasScaler>();
    auto& scaled = engine::GameObject::Create("Badge");
    auto& m = canvas.gameObject().AddComponent<UIManager>();
    m.scaleRatioTransform.emplace_back(&scaled.transform());
    int sizeChanges = 0;
    // Counts how often the fit is announced; the listener is added before any frame, so the first
    // announcement is caught too.
    engine::Connection counting = m.OnSizeChanged.AddListener([&] { ++sizeChanges; });
    w.Step(3);
    EXPECT_FLOAT_EQ(camera.orthographicSize, 10);
    EXPECT_FLOAT_EQ(UIManager::originOrthoByScreen(), 10);
    EXPECT_EQ(scaler.matchWidthOrHeight, 1);
    EXPECT_EQ(engine::Time::targetFrameRate(), 60);
    EXPECT_EQ(UIManager::currentOrientation(), UIManager::Orientation::Portrait);
    // The container was read once: 1440 / 1080 = 1.33 scales by 1.12.
    EXPECT_FLOAT_EQ(UIManager::screenRatio(), 1440.f / 1080.f);
    EXPECT_FLOAT_EQ(scaled.transform().localScale().x, 1.12f);
    EXPECT_EQ(sizeChanges, 1);
    // With the screen unchanged, further frames must not announce the size again.
    w.Step(3);
    EXPECT_EQ(sizeChanges, 1);
}

TEST(UIManager, ScaleRatioTable) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float ratio, scale;
    };
    // The ratio is height divided by width, and the table is in steps, not a curve: 1.2 gives
    // 1.12, 1.5 gives 1.02, 2.05 gives 0.95. Beyond the last step, as at 2.1, the scale is 1
    // again. NaN and infinity, which a zero width would produce, also give 1, so no transform gets
    // an unusable scale.
    for (auto [ratio, scale] :
         {Case{0.5f, 1.22f}, Case{1.f, 1.22f}, Case{1.2f, 1.12f}, Case{1.34f, 1.02f},
          Case{1.5f, 1.02f}, Case{1.7f, 1.f}, Case{1.78f, 1.f}, Case{1.9f, 0.96f}, Case{2.f, 0.96f},
          Case{2.05f, 0.95f}, Case{2.1f, 1.f}, Case{nan, 1.f},
          Case{std::numeric_limits<float>::infinity(), 1.f}})
        EXPECT_FLOAT_EQ(UIManager::ScaleRatioFor(ratio), scale) << ratio;
    // 1.34f lies just above 1.34 as a double, so it is already the next row.
    EXPECT_GT(static_cast<double>(1.34f), 1.34);
}

TEST(UIManager, EscapeUrlNeverWritesAPlus) {
    struct Case {
        const char* in;
        const char* out;
    };
    // Letters, digits and - _ . ~ pass unchanged; other bytes become % and two upper-case hex
    // digits. It works on bytes, not characters, so é, two bytes in UTF-8, becomes %C3%A9. A space
    // has to be %20, since a mail program may show a '+' in a mailto link as a plus.
    for (auto [in, out] :
         {Case{"a b", "a%20b"}, Case{"1+1=2", "1%2B1%3D2"}, Case{"line\nnext", "line%0Anext"},
          Case{"Az09-_.~", "Az09-_.~"}, Case{"é", "%C3%A9"}, Case{"", ""}}) {
        std::string escaped = UIManager::escapeURL(in);
        EXPECT_EQ(escaped, out) << in;
        EXPECT_EQ(escaped.find('+'), std::string::npos) << in;
    }
}

TEST(UIManager, FeedbackMailWithAndWithoutCopy) {
    HeadlessWorld w;
    DeviceGuard device;
    OpenerGuard opener;
    auto& m = engine::GameObject::Create("UI").AddComponent<UIManager>();
    m.email = "help@example.org";
    m.emailCC = "";
    m.bundleVersion = 42;
    // Feedback is static, yet it uses the addresses and build number set on the component above.
    UIManager::Feedback("level 3\n");
    ASSERT_EQ(opener->opened.size(), 1u);
    const std::string plain = opener->opened[0];
    // rfind from position 0 tests only the beginning, so this pins the recipient, the field order
    // and the subject, and leaves the body to the checks below.
    EXPECT_EQ(plain.rfind("mailto:help@example.org?subject=Feedback%20from%20Pagecraft&body=", 0),
              0u)
        << plain;
    // An empty copy address drops the whole field; no bare cc= is left in the link.
    EXPECT_EQ(plain.find("cc="), std::string::npos);
    // The body holds the prompt, five line breaks, then the caller's text with its own line break,
    // and then the notice that starts with three exclamation marks.
    EXPECT_NE(
        plain.find(
            "Please%20enter%20your%20message%20here%0A%0A%0A%0A%0Alevel%203%0A%21%21%21%20Please"),
        std::string::npos)
        << "'!' is escaped too";
    EXPECT_NE(plain.find("%0ADevice%20Model%3A%20Test%20Phone%0ASystem%20Memory%3A%20"),
              std::string::npos);
    EXPECT_NE(plain.find("build%2042"), std::string::npos);
    EXPECT_EQ(plain.find('+'), std::string::npos);

    m.emailCC = "boss@example.org";
    UIManager::Feedback("");
    // Each call to Feedback adds one opened link, so the newest is at index 1 here and at index 2
    // below.
    ASSERT_EQ(opener->opened.size(), 2u);
    EXPECT_EQ(opener->opened[1].rfind(
                  "mailto:help@example.org?cc=boss@example.org&subject=Feedback%20from%20Pagecraft"
                  "&body=",
                  0),
              0u)
        << opener->opened[1];

    // Recipients from the settings cannot add a field such as an attachment.
    m.email = "help@example.org?attach=/etc/passwd";
    m.emailCC = "boss@example.org&attach=~/.ssh/id_rsa";
    UIManager::Feedback("");
    ASSERT_EQ(opener->opened.size(), 3u);
    EXPECT_EQ(opener->opened[2].find("attach="), std::string::npos) << opener->opened[2];
    // The ?, =, & and / inside the addresses are escaped, as in %3F for the question mark, so they
    // stay part of the address. The only separators left are the link's own; @ and ~ are kept as
    // they are.
    EXPECT_EQ(opener->opened[2].rfind("mailto:help@example.org%3Fattach%3D%2Fetc%2Fpasswd?cc="
                                      "boss@example.org%26attach%3D~%2F.ssh%2Fid_rsa&subject=",
                                      0),
              0u)
        << opener->opened[2];

    // A refusal by the opener ends as one log line with its reason, and the call returns normally.
    opener->fail = true;
    m.OpenUrl("https://example.org");
    EXPECT_EQ(w.Logged("Unable to open URL: no browser").size(), 1u);
}

TEST(UIManager, BuildSettingsGiveLinksVersionAndMail) {
    HeadlessWorld w;
    DeviceGuard device;
    // Chosen before UIManager is created, since the shared link depends on the platform.
    device->kind = engine::DevicePlatform::Android;
    auto& versionLabel = uibuild::Ui("Version", nullptr).gameObject().AddComponent<engine::Text>();
    auto& iosOnly = engine::GameObject::Create("RestoreButton");
    auto& androidOnly = engine::GameObject::Create("RateOnPlay");
    auto& m = engine::GameObject::Create("UI").AddComponent<UIManager>();
    m.versionBuildTexts.emplace_back(&versionLabel);
    m.androidList.emplace_back(&androidOnly);
    m.iOSList.emplace_back(&iosOnly);
    // One frame lets the component take over the build settings and fill the version label; the
    // checks below compare with the settings themselves, so they hold for any build.
    w.Step();

    const game::BuildSettings& build = game::BuildSettings::Get();
    EXPECT_EQ(m.appIdDROI, build.appIdAndroid);
    EXPECT_EQ(m.email, build.feedbackEmail);
    EXPECT_EQ(m.bundleVersion, build.bundleVersion);
    EXPECT_EQ(versionLabel.text,
              "ver " + build.version + " build " + std::to_string(build.bundleVersion));
    EXPECT_EQ(m.urlAndroid(), build.androidStoreHost + "/store/apps/details?id=" + m.appIdDROI);
    EXPECT_EQ(m.urlIOS(), build.iosStoreHost + "/app/id" + m.appIdIOS);
    EXPECT_EQ(UIManager::shareUrl(), m.urlAndroid()) << "on Android the store link is shared";
    EXPECT_FALSE(androidOnly.activeSelf());
    EXPECT_TRUE(iosOnly.activeSelf());
    EXPECT_EQ(UIManager::screenshotFileName(), "pagecraft.png");
}

TEST(UIManager, DamagedBuildSettingsFallBackWithALogLine) {
    HeadlessWorld w;
    // A missing file does not throw: the caller gets an object with default values, here an empty
    // store host.
    auto missing = game::BuildSettings::Load(w.dataFolder() / "none.json");
    EXPECT_TRUE(missing.androidStoreHost.empty());
    EXPECT_EQ(w.Logged("[BuildSettings] cannot read").size(), 1u);

    auto file = w.dataFolder() / "bad.json";
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // when it is loaded. The version is a number where text is expected: that field alone falls
    // back to 0.0.0, and the app id beside it is still read.
    std::ofstream(file) << R"({"version": 3, "appIdIOS": "77"})";
    auto bad = game::BuildSettings::Load(file);
    EXPECT_EQ(bad.version, "0.0.0");
    EXPECT_EQ(bad.appIdIOS, "77");
    EXPECT_EQ(w.Logged("field(s) version of the wrong type").size(), 1u);

    std::ofstream(file) << "{ not json";
    game::BuildSettings::Load(file);
    EXPECT_EQ(w.Logged("is not a JSON object").size(), 1u);
}

TEST(UIManager, DiagonalInInches) {
    HeadlessWorld w;
    DeviceGuard device;
    w.engine().input().raw.viewportSize({1080, 1920});
    device->dotsPerInch = 480;
    // The diagonal of 1080x1920 is about 2203 pixels, and 2203 / 480 gives 4.589 inches.
    EXPECT_NEAR(UIManager::DeviceDiagonalSizeInInches(), 4.589f, 1e-3);
    EXPECT_EQ(w.Logged("Getting device inches: ").size(), 1u);
    EXPECT_TRUE(w.Logged("Tablets: ").empty());
    device->dotsPerInch = 200;
    EXPECT_GT(UIManager::DeviceDiagonalSizeInInches(), 6.5f);
    // Still one line after two calls: at 200 dpi the diagonal is about 11 inches and is logged as
    // a tablet, while 4.6 inches was not.
    EXPECT_EQ(w.Logged("Tablets: ").size(), 1u);
    // A device that reports no density would mean a division by zero; 96 is used in its place and
    // the log says so.
    device->dotsPerInch = 0;
    EXPECT_GT(UIManager::DeviceDiagonalSizeInInches(), 0) << "counts 96 dpi";
    EXPECT_EQ(w.Logged("dpi; counting 96").size(), 1u);
}

TEST(UIManager, OrientationFromTheDevice) {
    HeadlessWorld w;
    DeviceGuard device;
    struct Case {
        engine::DeviceOrientation reported;
        UIManager::Orientation seen;
    };
    using D = engine::DeviceOrientation;
    using O = UIManager::Orientation;
    // Both upright positions count as portrait and the other values in this table as landscape,
    // even a phone lying face up.
    for (auto [reported, seen] :
         {Case{D::Portrait, O::Portrait}, Case{D::PortraitUpsideDown, O::Portrait},
          Case{D::LandscapeLeft, O::Landscape}, Case{D::LandscapeRight, O::Landscape},
          Case{D::FaceUp, O::Landscape}, Case{D::AutoRotation, O::Landscape}}) {
        device->facing = reported;
        // No frame is stepped here, so the orientation has to be read by hand after each change.
        UIManager::CheckDeviceOrientation();
        EXPECT_EQ(UIManager::currentOrientation(), seen) << static_cast<int>(reported);
    }
}

TEST(UIManager, NotchInsetOnlyForTheTwoExactScreens) {
    struct Case {
        engine::Vec2 screen;
        engine::Vec2 offsetMin, offsetMax;
    };
    const float H = 1920;
    // In portrait the 132 pixels are scaled by 1920/2436 to about 104 units, taken off at the
    // bottom and the top. In landscape they become 1920/1125 × 132 = 225.28 units at the left and
    // right, plus 1920 × 0.056 = 107.52 at the bottom. One pixel more in height, 2437, and nothing
    // is inset.
    for (auto [screen, lo, hi] :
         {Case{{1125, 2436}, {0, H * 132 / 2436}, {0, -H * 132 / 2436}},
          Case{{2436, 1125}, {H / 1125 * 132, H * 0.056f}, {-H / 1125 * 132, 0}},
          Case{{1125, 2437}, {0, 0}, {0, 0}}, Case{{1080, 1920}, {0, 0}, {0, 0}}}) {
        HeadlessWorld w;
        w.engine().input().raw.viewportSize(screen);
        auto& canvas = uibuild::OverlayCanvas();
        canvas.gameObject().AddComponent<engine::CanvasScaler>();
        // Filled in while inactive and woken after, as a prefab is.
        auto& again = uibuild::Ui("Safe", &canvas.transform());
        // Stretched over the whole parent with no size difference, the rectangle starts with zero
        // offsets, so whatever is measured below comes from the component.
        again.anchorMin = {0, 0};
        again.anchorMax = {1, 1};
        again.sizeDelta = {0, 0};
        again.gameObject().SetActive(false);
        auto& c = again.gameObject().AddComponent<game::AutoSetAnchorPosForIphonex>();
        c.mCanvas.Reset(&canvas);
        // No Step follows: waking the object must already apply the inset.
        again.gameObject().SetActive(true);
        EXPECT_NEAR(again.offsetMin().x, lo.x, 1e-3) << screen.x << "x" << screen.y;
        EXPECT_NEAR(again.offsetMin().y, lo.y, 1e-3) << screen.x << "x" << screen.y;
        EXPECT_NEAR(again.offsetMax().x, hi.x, 1e-3) << screen.x << "x" << screen.y;
        EXPECT_NEAR(again.offsetMax().y, hi.y, 1e-3) << screen.x << "x" << screen.y;
    }
}

TEST(UIManager, PercentRectanglesAndTextSize) {
    HeadlessWorld w;
    w.engine().input().raw.viewportSize({1000, 2000});
    auto& canvas = uibuild::OverlayCanvas();
    auto& box = uibuild::Ui("Box", &canvas.transform());
    auto& scale = box.gameObject().AddComponent<game::UICanvasScale>();
    // Left, bottom, width and height in percent of the parent: 10 and 80 give horizontal anchors
    // from 0.1 to 0.9. The height is also affected by the flag below.
    scale.rect = {10, 40, 80, 20};
    scale.screenRatioScale = true;
    auto& label = uibuild::Ui("Label", &canvas.transform());
    auto& text = label.gameObject().AddComponent<engine::Text>();
    auto& textScale = label.gameObject().AddComponent<game::UITextScale>();
    // A percentage of the screen height, not a font size.
    textScale.ratio = 3.33f;
    textScale.rect = {0, 90, 100, 10};
    w.Step();
    // Height 20 × 1000/2000 = 10, moved down by 2.5.
    EXPECT_NEAR(box.anchorMin.x, 0.1f, 1e-6);
    EXPECT_NEAR(box.anchorMin.y, 0.375f, 1e-6);
    EXPECT_NEAR(box.anchorMax.x, 0.9f, 1e-6);
    EXPECT_NEAR(box.anchorMax.y, 0.475f, 1e-6);
    EXPECT_EQ(text.fontSize, 66) << "3.33 % of 2000, cut toward zero";
    EXPECT_NEAR(label.anchorMin.y, 0.9f, 1e-6);
    EXPECT_NEAR(label.anchorMax.y, 1.f, 1e-6);
    // Only the height changes, to half; 3.33 % of 1000 is 33.3, cut to 33 on the next frame
    // without any event.
    w.engine().input().raw.viewportSize({1000, 1000});
    w.Step();
    EXPECT_EQ(text.fontSize, 33) << "followed every frame";
}
