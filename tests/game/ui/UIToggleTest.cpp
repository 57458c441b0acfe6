/*
 * Checks that a switch takes its state from the preference entry named after its object, shows the
 * matching picture and writes changes back. Tests build switches asleep, wake them and step a
 * frame before reading, so the stored value has been applied by then.
 */
#include "game/ui/UIToggle.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/io/Preferences.h"
#include "engine/ui/Toggle.h"
#include "support/HeadlessWorld.h"

using game::UIToggle;

namespace {

// A switch named `name` whose widget the scene sets to `sceneOn`, with its two pictures.
UIToggle& Switch(const char* name, bool sceneOn) {
    // The object's name is also the key of the stored entry, so equal names mean a shared setting.
    auto& g = engine::GameObject::Create(name);
    auto& on = engine::GameObject::Create("On");
    auto& off = engine::GameObject::Create("Off");
    on.transform().SetParent(&g.transform());
    off.transform().SetParent(&g.transform());
    g.SetActive(false);  // filled in first, woken after, as a prefab is
    g.AddComponent<engine::Toggle>().isOn = sceneOn;
    auto& s = g.AddComponent<UIToggle>();
    s.toggleOn.Reset(&on);
    s.toggleOff.Reset(&off);
    g.SetActive(true);
    return s;
}

}  // namespace

TEST(UIToggle, ANeverWrittenSwitchKeepsItsSceneState) {
    HeadlessWorld w;
    UIToggle& on = Switch("Music", true);
    UIToggle& off = Switch("Vibrate", false);
    w.Step();
    EXPECT_TRUE(on.isOn());
    EXPECT_FALSE(off.isOn());
    EXPECT_TRUE(on.toggleOn->activeSelf());
    EXPECT_FALSE(on.toggleOff->activeSelf());
    EXPECT_FALSE(off.toggleOn->activeSelf());
    EXPECT_TRUE(off.toggleOff->activeSelf());
    EXPECT_FALSE(engine::Preferences::Global().HasKey("Music")) << "reading writes nothing";
    // With two switches alive, the one set up last is the instance.
    EXPECT_EQ(UIToggle::instance().Get(), &off);
}

TEST(UIToggle, SwitchingOffWritesZeroAtOnceAndTheNextStartShowsOff) {
    HeadlessWorld w;
    UIToggle& sound = Switch("Sound", true);
    w.Step();
    sound.isOn(false);
    // A second reader opened on the file proves that the value reached the disk and not just the
    // shared object in memory.
    engine::Preferences onDisk(w.dataFolder() / "prefs.json");
    // The fallback 7 tells a stored 0 from a missing entry.
    EXPECT_EQ(onDisk.GetInt("Sound", 7), 0) << "saved at once";
    EXPECT_FALSE(sound.toggleOn->activeSelf());
    EXPECT_TRUE(sound.toggleOff->activeSelf());
    EXPECT_EQ(w.Logged("Sound False").size(), 1u);

    engine::Destroy(&sound.gameObject());
    // The frame lets the destruction finish before a switch of the same name is built. That one is
    // on in its scene, so an off state can only come from the stored entry.
    w.Step();
    UIToggle& again = Switch("Sound", true);
    w.Step();
    EXPECT_FALSE(again.isOn());
    EXPECT_TRUE(again.toggleOff->activeSelf());
}

TEST(UIToggle, TwoSwitchesOfOneNameShareTheirEntry) {
    HeadlessWorld w;
    UIToggle& a = Switch("Sound", true);
    w.Step();
    a.isOn(false);
    UIToggle& b = Switch("Sound", true);
    w.Step();
    EXPECT_FALSE(b.isOn()) << "read the entry the first one wrote";
    // The later switch writes to the same entry, replacing the 0 with 1.
    b.isOn(true);
    EXPECT_EQ(engine::Preferences::Global().GetInt("Sound"), 1);
}

TEST(UIToggle, WithoutAutoSaveNothingIsStored) {
    HeadlessWorld w;
    auto& g = engine::GameObject::Create("Hints");
    g.SetActive(false);
    g.AddComponent<engine::Toggle>().isOn = true;
    auto& s = g.AddComponent<UIToggle>();
    // Set while the object is still asleep, so that waking it neither loads nor saves.
    s.autoSaveLoad = false;
    g.SetActive(true);
    w.Step();
    // The missing pictures cost one log line; the switch goes on working, as the calls below show.
    EXPECT_EQ(w.Logged("[UIToggle] Hints needs both toggleOn and toggleOff").size(), 1u);
    s.isOn(false);
    EXPECT_FALSE(engine::Preferences::Global().HasKey("Hints"));
    int heard = 0;
    // Added after the switch-off above, so only the change to on is heard.
    s.OnChangedAction([&](bool) { ++heard; });
    s.isOn(true);
    EXPECT_EQ(heard, 1);
}
