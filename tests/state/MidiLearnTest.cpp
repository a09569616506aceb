/*
 * Drives a processor one block at a time through an offline host to check how MIDI controllers get
 * bound to parameters. A test arms a parameter with startLearn, and the binding itself happens
 * only when host.step processes a block carrying an eligible controller, so arming has to come
 * before the step. Later steps with that controller move the parameter.
 */
#include "processor/host/OfflineHost.h"
#include <gtest/gtest.h>

namespace
{
juce::MidiBuffer cc(int controller, int value, int channel = 1)
{
    juce::MidiBuffer m;
    m.addEvent(juce::MidiMessage::controllerEvent(channel, controller, value), 0);
    return m;
}
} // namespace

struct MidiLearn : ::testing::Test
{
    zarvo::OfflineHost host{48000.0, 64};
    ZarvoProcessor& p = host.processor();
    float value(const char* id) { return p.parameters.getRawParameterValue(id)->load(); }
    float normalised(const char* id) { return p.parameters.getParameter(id)->getValue(); }
};

TEST_F(MidiLearn, ReservedControllersNeverLearnThenTheFirstEligibleBindsAndMoves)
{
    EXPECT_FALSE(p.isLearning("p3_cut"));
    p.startLearn("p3_cut");
    EXPECT_TRUE(p.isLearning("p3_cut"));
    EXPECT_FALSE(p.isLearning("p3_res"));
    for (int reserved : {0, 32, 64, 121, 127})
    {
        host.step(cc(reserved, 100));
        EXPECT_TRUE(p.isLearning("p3_cut")) << reserved;
    }
    // Read after arming and after the refused controllers, so the difference of one below counts
    // the binding alone.
    const int revision = p.learnRevision.load();
    host.step(cc(74, 127, 9));
    EXPECT_FALSE(p.isLearning("p3_cut"));
    EXPECT_EQ(p.ccForParam("p3_cut"), 74);
    EXPECT_EQ(p.learnRevision.load(), revision + 1);
    EXPECT_FLOAT_EQ(value("p3_cut"), 20000.0f) << "the learning message also moves it";

    host.step(cc(74, 0));
    EXPECT_FLOAT_EQ(value("p3_cut"), 60.0f);
    host.step(cc(74, 64));
    EXPECT_NEAR(normalised("p3_cut"), 64.0f / 127.0f, 1e-6f);
}

TEST_F(MidiLearn, BindingsStayUnique)
{
    p.startLearn("p3_cut");
    host.step(cc(74, 10));
    p.startLearn("p3_cut");
    host.step(cc(71, 10));
    EXPECT_EQ(p.ccForParam("p3_cut"), 71);
    // Relearning releases the old controller: entry 74 goes back to -1, the mark of an unbound
    // controller.
    EXPECT_EQ(p.ccMap[74].load(), -1);

    p.startLearn("master");
    host.step(cc(7, 10));
    p.startLearn("swing");
    host.step(cc(7, 10));
    EXPECT_EQ(p.ccForParam("master"), -1);
    EXPECT_EQ(p.ccForParam("swing"), 7);

    p.clearMapping("swing");
    EXPECT_EQ(p.ccForParam("swing"), -1);
    EXPECT_EQ(p.ccForParam("noSuchParameter"), -1);
}

TEST_F(MidiLearn, CancelAndUnknownIdsEndLearning)
{
    p.startLearn("swing");
    p.cancelLearn();
    host.step(cc(20, 90));
    EXPECT_EQ(p.ccForParam("swing"), -1);

    p.startLearn("swing");
    p.startLearn("noSuchParameter");
    // An unknown id also disarms the earlier swing request, so controller 20 finds nothing to
    // bind.
    EXPECT_EQ(p.learnTarget.load(), -1);
    host.step(cc(20, 90));
    EXPECT_EQ(p.ccMap[20].load(), -1);
}

TEST_F(MidiLearn, ChoicesAndSwitchesFollowTheControllerTravel)
{
    p.startLearn("distModel");
    host.step(cc(20, 127));
    EXPECT_FLOAT_EQ(value("distModel"), 9.0f);
    host.step(cc(20, 0));
    EXPECT_FLOAT_EQ(value("distModel"), 0.0f);

    p.startLearn("p1_mute");
    // A switch lands on the nearer end: 70 / 127 is about 0.55 and gives on, 50 / 127 is about
    // 0.39 and gives off.
    host.step(cc(21, 70));
    EXPECT_FLOAT_EQ(value("p1_mute"), 1.0f);
    host.step(cc(21, 50));
    EXPECT_FLOAT_EQ(value("p1_mute"), 0.0f);
}
