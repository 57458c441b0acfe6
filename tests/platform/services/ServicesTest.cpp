#include <gtest/gtest.h>

#include "engine/audio/HeadlessAudioDevice.h"
#include "engine/core/Log.h"
#include "engine/services/FixedReachability.h"
#include "engine/services/IHaptics.h"
#include "engine/services/ILocale.h"
#include "engine/services/IReachability.h"
#include "engine/services/IUrlOpener.h"
#include "engine/services/Services.h"

using engine::Services;

TEST(Services, StandInsUntilSomethingIsInstalled) {
    // The registry is shared by the whole process, so the test resets it first and again near its
    // end.
    Services::Reset();
    engine::LogCapture log;
    EXPECT_FALSE(Services::Haptics().CanVibrate());
    EXPECT_EQ(Services::Locale().PreferredLanguage(), "en");
    EXPECT_TRUE(Services::Reachability().IsReachable());
    EXPECT_FALSE(Services::UrlOpener().Open("https://example.org"));
    EXPECT_EQ(&Services::Audio(), Services::AudioShared().get());

    auto offline = std::make_shared<engine::FixedReachability>(false);
    Services::SetReachability(offline);
    EXPECT_FALSE(Services::Reachability().IsReachable());
    // Changed through the test's own pointer: the registry shares the installed object, so the
    // answer changes without a new install.
    offline->reachable(true);
    EXPECT_TRUE(Services::Reachability().IsReachable());
    auto device = std::make_shared<engine::HeadlessAudioDevice>();
    Services::SetAudio(device);
    EXPECT_EQ(Services::AudioShared(), device);

    Services::Reset();
    // The test still holds the device, so its address cannot be reused and the comparison is
    // meaningful.
    EXPECT_NE(Services::AudioShared(), device);
    EXPECT_TRUE(Services::Reachability().IsReachable());
}
