/*
 * Drives the processor as a host does: it asks for names, buses and parameters, then sends blocks
 * with MIDI and reads back the audio and the published state. Tests that use an OfflineHost play
 * through it, while those that build a bare ZarvoProcessor look at what holds without preparation.
 * Changes reach the engine through a block, so a step comes before its voices or parameters are
 * read.
 */
#include "processor/host/OfflineHost.h"
#include "support/TestSets.h"
#include <gtest/gtest.h>

using testing_support::sineSet;

namespace
{
juce::String idAt(ZarvoProcessor& p, int index)
{
    // A parameter of another type or an index out of range gives a null pointer here, and so an
    // empty text that fails the comparison instead of crashing.
    auto* param = dynamic_cast<juce::AudioProcessorParameterWithID*>(p.getParameters()[index]);
    return param != nullptr ? param->paramID : juce::String();
}

float peakOf(const juce::AudioBuffer<float>& b)
{
    float peak = 0.0f;
    for (int ch = 0; ch < b.getNumChannels(); ++ch)
        peak = std::max(peak, b.getMagnitude(ch, 0, b.getNumSamples()));
    return peak;
}

juce::MidiBuffer oneEvent(const juce::MidiMessage& m, int offset = 0)
{
    juce::MidiBuffer midi;
    midi.addEvent(m, offset);
    return midi;
}
} // namespace

TEST(ProcessorFrame, WhatTheHostSees)
{
    ZarvoProcessor p;
    EXPECT_EQ(p.getName(), "QX-The Zarvo");
    EXPECT_DOUBLE_EQ(p.getTailLengthSeconds(), 6.0);
    EXPECT_TRUE(p.acceptsMidi());
    EXPECT_TRUE(p.producesMidi()); // MIDI OUT sends the played hits
    EXPECT_FALSE(p.isMidiEffect());
    EXPECT_TRUE(p.hasEditor());
    EXPECT_EQ(p.getTotalNumInputChannels(), 0);
    EXPECT_EQ(p.getTotalNumOutputChannels(), 2);

    // The count and the sampled IDs together pin the order: with 506 parameters master sits at
    // index 505, and one inserted in the middle would shift those after it.
    ASSERT_EQ(p.getParameters().size(), 506);
    EXPECT_EQ(idAt(p, 0), "p1_src");
    EXPECT_EQ(p.getParameters()[0]->getName(100), "Pad 1 Source");
    EXPECT_EQ(idAt(p, 416), "seqMode");
    EXPECT_EQ(idAt(p, 505), "master");

    // Every program has a name: hosts' program scans refuse nameless ones.
    ASSERT_EQ(p.getNumPrograms(), 11);
    juce::StringArray names;
    // Duplicates are dropped while collecting, so a size of 11 also shows that all the names
    // differ.
    for (int i = 0; i < p.getNumPrograms(); ++i)
        names.addIfNotAlreadyThere(p.getProgramName(i));
    EXPECT_EQ(names.size(), 11);
    EXPECT_FALSE(names.contains({}));
}

TEST(ProcessorFrame, OutputLayouts)
{
    ZarvoProcessor p;
    // Starts from the current layout and replaces only the first output, so the other buses are
    // the same in each case.
    auto layoutWith = [&](const juce::AudioChannelSet& set) {
        auto layout = p.getBusesLayout();
        layout.outputBuses.getReference(0) = set;
        return layout;
    };
    EXPECT_TRUE(p.checkBusesLayoutSupported(layoutWith(juce::AudioChannelSet::stereo())));
    EXPECT_TRUE(p.checkBusesLayoutSupported(layoutWith(juce::AudioChannelSet::mono())));
    EXPECT_FALSE(p.checkBusesLayoutSupported(layoutWith(juce::AudioChannelSet::create5point1())));
}

TEST(ProcessorFrame, PadNoteSoundsAndFollowsSelection)
{
    zarvo::OfflineHost host(48000.0, 256);
    auto& p = host.processor();
    p.installSet(2, 0, sineSet(300.0, 0.8, 1.0));

    // Note 38 is two above the first pad note, 36, so it strikes pad index 2, where the set was
    // installed.
    const auto out = host.render(2048, oneEvent(juce::MidiMessage::noteOn(1, 38, 1.0f), 100));
    EXPECT_GT(peakOf(out), 0.05f);
    // Before the strike only the effects' noise floor, far below hearing.
    EXPECT_LT(out.getMagnitude(0, 0, 100), 1.0e-5f) << "the strike lands at its sample offset";
    EXPECT_GT(out.getMagnitude(0, 100, 200), 0.01f);

    EXPECT_EQ(p.lastMidiPad.load(), 2);
    // lastMidiPad keeps the struck pad until this call takes it over as the selection and sets it
    // back to -1, which stands for none.
    p.collectRetired();
    EXPECT_EQ(p.selectedPad.load(), 2);
    EXPECT_EQ(p.lastMidiPad.load(), -1);
}

TEST(ProcessorFrame, PatternNoteSelectsThePatternAndTellsTheHost)
{
    struct Listener : juce::AudioProcessorParameter::Listener
    {
        int changes = 0;
        void parameterValueChanged(int, float) override { ++changes; }
        void parameterGestureChanged(int, bool) override {}
    } listener;

    zarvo::OfflineHost host(48000.0, 256);
    auto& p = host.processor();
    auto* pattern = p.parameters.getParameter("pattern");
    pattern->addListener(&listener);
    // Pattern notes count from 24, so note 25 gives the parameter the value 1. The listener must
    // hear of it once, not once per block or sample.
    host.step(oneEvent(juce::MidiMessage::noteOn(1, 25, 0.5f)));
    EXPECT_FLOAT_EQ(p.parameters.getRawParameterValue("pattern")->load(), 1.0f);
    EXPECT_EQ(listener.changes, 1);
    // The engine may pick up the changed parameter one block after the note, hence a second step
    // before the check.
    host.step();
    EXPECT_EQ(p.engine.params.pattern, 1);
    pattern->removeListener(&listener);
}

TEST(ProcessorFrame, NoteOffReleasesOnlyChromaticVoices)
{
    zarvo::OfflineHost host(48000.0, 256);
    auto& p = host.processor();
    host.setParameter("keysPad", 4.0f);
    p.installSet(3, 0, sineSet(200.0, 0.5, 2.0));

    juce::MidiBuffer on;
    on.addEvent(juce::MidiMessage::noteOn(1, 39, 1.0f), 0); // pad 4 itself
    on.addEvent(juce::MidiMessage::noteOn(1, 64, 1.0f), 0); // pad 4, four semitones up
    host.step(on);

    // A voice struck by its pad note carries note -1 and a chromatic one its key number, so the
    // two can be counted apart although both play pad index 3.
    auto countVoices = [&](int note, bool releasing) {
        int n = 0;
        for (const auto& v : p.engine.voices)
            n += v.active && v.pad == 3 && v.note == note && v.releasing == releasing;
        return n;
    };
    ASSERT_EQ(countVoices(-1, false), 1);
    ASSERT_EQ(countVoices(64, false), 1);

    host.step(oneEvent(juce::MidiMessage::noteOff(1, 39)));
    EXPECT_EQ(countVoices(-1, false), 1) << "pads ring out";
    host.step(oneEvent(juce::MidiMessage::noteOn(1, 64, 0.0f))); // velocity 0 is a note-off
    EXPECT_EQ(countVoices(64, true), 1);

    // Sent on channel 5 while the notes came on channel 1: the controller acts on voices whatever
    // its channel.
    host.step(oneEvent(juce::MidiMessage::controllerEvent(5, 123, 0)));
    EXPECT_EQ(countVoices(-1, true), 1) << "all notes off releases every voice";
}

TEST(ProcessorFrame, PitchBendScalesByTheBendRange)
{
    zarvo::OfflineHost host(48000.0, 256);
    auto& p = host.processor();
    host.setParameter("bendRange", 12.0f);
    // The wheel rests at 8192, with 8192 steps below it but only 8191 above. Full up therefore
    // gives 12 * 8191 / 8192, about 11.9985 semitones, and only full down reaches the whole range.
    const std::pair<int, float> cases[] = {{16383, 12.0f * 8191.0f / 8192.0f}, {8192, 0.0f}, {0, -12.0f}};
    for (const auto& [wheel, semitones] : cases)
    {
        host.step(oneEvent(juce::MidiMessage::pitchWheel(3, wheel)));
        EXPECT_NEAR(p.engine.params.pitchBend, semitones, 1e-4f) << wheel;
    }
}

TEST(ProcessorFrame, BlockLargerThanAnnouncedIsSilent)
{
    zarvo::OfflineHost host(48000.0, 256);
    auto& p = host.processor();
    p.installSet(0, 0, sineSet(300.0, 0.8, 1.0));
    p.engine.padHit[0] = 1.0f;
    // The pad is already ringing when the oversized block comes, so silence there is not just for
    // want of a voice.
    host.step();

    juce::AudioBuffer<float> big(2, 1024);
    big.clear();
    big.setSample(0, 10, 1.0f); // stale data must be cleared, too
    juce::MidiBuffer midi;
    p.processBlock(big, midi);
    EXPECT_EQ(peakOf(big), 0.0f);
    EXPECT_GT(peakOf(host.step()), 0.0f) << "normal blocks still play afterwards";
}

TEST(ProcessorFrame, NothingSoundsBeforePrepare)
{
    ZarvoProcessor p;
    juce::AudioBuffer<float> b(2, 128);
    // A sample left in the second channel shows that the buffer is cleared on this path, not
    // merely left alone.
    b.setSample(1, 3, 0.5f);
    juce::MidiBuffer midi;
    p.processBlock(b, midi);
    EXPECT_EQ(peakOf(b), 0.0f);
}

TEST(ProcessorFrame, MonoOutputIsTheAverageOfLeftAndRight)
{
    // A hard-panned sound: left and right differ, so the average is visible.
    auto render = [](int channels) {
        // Each render gets a new host with the same settings, since the comparison sample by
        // sample needs both runs to start from the same state.
        zarvo::OfflineHost host(48000.0, 128, channels);
        host.processor().installSet(0, 0, sineSet(500.0, 0.7, 0.5));
        host.setParameter("p1_pan", -0.6f);
        host.processor().engine.padHit[0] = 0.9f;
        return host.render(4096);
    };
    const auto stereo = render(2);
    const auto mono = render(1);
    ASSERT_EQ(mono.getNumChannels(), 1);
    // Without this check two silent renders would pass the loop below.
    ASSERT_GT(peakOf(stereo), 0.05f);
    for (int i = 0; i < 4096; ++i)
        ASSERT_FLOAT_EQ(mono.getSample(0, i), (stereo.getSample(0, i) + stereo.getSample(1, i)) * 0.5f) << i;
}

TEST(ProcessorFrame, MetersHoldAndFall)
{
    zarvo::OfflineHost host(48000.0, 256);
    auto& p = host.processor();
    // The sound lasts 3 ms, which is 144 samples at 48 kHz, so it ends within the first block and
    // later blocks only let the meter fall.
    p.installSet(0, 0, sineSet(300.0, 0.8, 0.003));
    p.engine.padHit[0] = 1.0f;
    host.step();
    const float peak = p.peakLeft.load();
    EXPECT_GT(peak, 0.1f);
    for (int i = 0; i < 20; ++i)
        host.step();
    // Each further block multiplies the held peak by 0.85, so 20 of them leave about 0.039 of it.
    // The counter reads 21 because it includes the block with the strike.
    EXPECT_NEAR(p.peakLeft.load(), peak * std::pow(0.85f, 20.0f), 1e-6f);
    EXPECT_EQ(p.blockCounter.load(), 21u);
}

TEST(ProcessorFrame, StatusMessagesCountUp)
{
    ZarvoProcessor p;
    const int before = p.statusCounter.load();
    p.setStatus("Kit caricato");
    // The text holds a middle dot as two UTF-8 bytes, which need fromUTF8 to be read as one
    // character.
    const auto text = juce::String::fromUTF8("Break: loop \xc2\xb7 92 BPM");
    p.setStatus(text);
    EXPECT_EQ(p.statusCounter.load(), before + 2);
    EXPECT_EQ(p.getStatus(), text);
}
