/*
 * Invokes the flow hooks by hand and checks what reaches the fake services: analytics, attribution
 * and notifications. Analytics is started before the first hook, as the records are read straight
 * after each call.
 */
#include "game/ServiceHooks.h"

#include <gtest/gtest.h>

#include "game/data/DataManager.h"
#include "game/engagement/NotificationManager.h"
#include "game/flow/FlowHooks.h"
#include "support/ServicesWorld.h"

namespace {

TEST(ServiceHooks, FlowRecordsLevelsAndMovesReminders) {
    ServicesWorld world;
    world.StartAnalytics();
    auto& flow = game::FlowHooks::Get();

    flow.levelStarted.Invoke();
    ASSERT_EQ(world.analytics->Named("level_start").size(), 1u);
    EXPECT_EQ(world.analytics->Named("level_start")[0].Text("level"), "1");

    game::StageData won;
    // Level 4 and 73 seconds differ from the defaults, so the values must have come from the
    // hook's arguments.
    won.level = 4;
    flow.firstCompletion.Invoke(won, game::StageData{}, 73);
    ASSERT_EQ(world.analytics->Named("level_pass").size(), 1u);
    EXPECT_EQ(world.analytics->Named("level_pass")[0].Text("timeplayed"), "73");
    ASSERT_EQ(world.attribution->Count("af_level_achieved"), 1);
    EXPECT_EQ(world.attribution->events.back().values.at("level"), "4");

    flow.remindersUpdate.Invoke();
    EXPECT_TRUE(world.notifications->scheduled.empty()) << "no reminders without their component";
    engine::GameObject::Create("Reminders").AddComponent<game::NotificationManager>();
    // The new component gets one step to set up its channel before reminders are asked for again.
    world.Step();
    EXPECT_EQ(world.notifications->channel, "LocalPush");
    flow.remindersUpdate.Invoke();
    EXPECT_EQ(world.notifications->scheduled.size(), 3u);
}

}  // namespace
