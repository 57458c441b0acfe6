/*
 * Checks small game helpers against engine services the tests control: reachability objects
 * installed in engine::Services, and the log lines a HeadlessWorld collects. The reachability
 * tests keep a shared pointer to the object they install, change it in place and expect the
 * helper's next answer to follow. Services is shared by the whole process, so those tests end with
 * Reset() and the next test does not meet their object.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/services/FixedReachability.h"
#include "engine/services/Services.h"
#include "game/util/Common.h"
#include "game/util/FileExtend.h"
#include "game/util/Util.h"
#include "support/HeadlessWorld.h"

using namespace game;

TEST(Util, InternetConnectionFollowsTheReachabilityReport) {
    auto net = std::make_shared<engine::FixedReachability>(true);
    engine::Services::SetReachability(net);
    EXPECT_TRUE(Util::InternetConnection());
    net->reachable(false);  // flight mode
    EXPECT_FALSE(Util::InternetConnection());
    engine::Services::Reset();
}

TEST(Common, WrappersFormatNumberedPlacesAndLogOnlyOnAFalseCondition) {
    HeadlessWorld w;
    auto& go = engine::GameObject::Create("Card");
    Common::Log("{0} of {1}", 2, 5);
    Common::Warning(true, "kept quiet");
    Common::Warning(false, "said", &go);
    Common::Warning(false, &go, "step {0}", 3);
    Common::Log("{0} unmatched {2}", 1);  // a bad pattern is logged as written
    auto& lines = w.logs().Lines();
    // Five calls leave four lines, as the warning with a true condition adds none. The check has
    // to stop the test, because the indexing below would run past a shorter list.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].text, "2 of 5");
    EXPECT_EQ(lines[1].text, "said (Card)");
    EXPECT_EQ(lines[1].level, engine::LogLevel::Warning);
    EXPECT_EQ(lines[2].text, "step 3 (Card)");
    EXPECT_EQ(lines[3].text, "{0} unmatched {2}");
    EXPECT_NO_THROW(Common::Assert(true, "fine"));
    EXPECT_THROW(Common::Assert(false, "value {0}", 7), std::logic_error);
}

TEST(FileExtendNetwork, ReportsTheReachabilityKind) {
    HeadlessWorld w;  // what was read is kept in the session
    struct KindReport : engine::IReachability {
        engine::NetworkKind kind;
        bool IsReachable() override { return kind != engine::NetworkKind::None; }
        engine::NetworkKind Kind() override { return kind; }
    };
    auto net = std::make_shared<KindReport>();
    engine::Services::SetReachability(net);
    const std::pair<engine::NetworkKind, const char*> cases[] = {
        {engine::NetworkKind::None, "Unknow"},
        {engine::NetworkKind::MobileData, "Mobile"},
        {engine::NetworkKind::LocalNetwork, "Wifi"}};
    for (auto [kind, name] : cases) {
        // The service holds this same object, so the new kind counts without installing it again.
        net->kind = kind;
        EXPECT_EQ(FileExtend::NetworkType(), name);
        EXPECT_EQ(FileExtend::IsConnected(), kind != engine::NetworkKind::None);
        EXPECT_EQ(FileExtend::network(), kind);
    }
    engine::Services::Reset();
}
