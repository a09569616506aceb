/*
 * Runs the processor's blocks while editors exist, in two ways. One test processes on a second
 * thread while the main thread opens, paints and closes an editor again and again; the other
 * processes on the test's own thread under an allocation counter. Both take their MIDI from
 * fillBlockMidi(), whose round number varies the events from block to block.
 */
#include "editor/EditorRig.h"
#include "support/AllocationCounter.h"
#include "support/TestSets.h"
#include <gtest/gtest.h>
#include <atomic>
#include <thread>

using namespace editor_rig;

namespace
{
void fillBlockMidi(juce::MidiBuffer& midi, int block, int round)
{
    midi.clear();
    // Notes 36 to 51 come round every 16 rounds and get no note-off here.
    midi.addEvent(juce::MidiMessage::noteOn(1, 36 + round % 16, 0.8f), 0);
    midi.addEvent(juce::MidiMessage::noteOn(1, 60 + round % 37, 1.0f), block / 2);
    // Releases the note that the previous round started: round 5 starts 65 and ends 64. Round 0
    // ends 96, which nothing has started yet.
    midi.addEvent(juce::MidiMessage::noteOff(1, 60 + (round + 36) % 37), block / 2 + 1);
    midi.addEvent(juce::MidiMessage::controllerEvent(1, 1 + round % 100, round % 128), block / 4);
    midi.addEvent(juce::MidiMessage::pitchWheel(1, (round * 997) % 16384), block - 1);
}
} // namespace

TEST(EditorLifetime, ProcessorCreatesTheZarvoEditor)
{
    zarvo::OfflineHost host(48000.0, 256);
    std::unique_ptr<juce::AudioProcessorEditor> editor(host.processor().createEditor());
    EXPECT_NE(dynamic_cast<ZarvoEditor*>(editor.get()), nullptr);
}

// Hosts and validators open and close the window while the audio runs.
TEST(EditorLifetime, OpensAndClosesWhileBlocksRunOnAnotherThread)
{
    constexpr int block = 256;
    zarvo::OfflineHost host(48000.0, block);
    auto& p = host.processor();
    for (int pad = 0; pad < zv::numPads; ++pad)
        p.installSet(pad, 0, testing_support::sineSet(100.0 + 20.0 * pad, 0.3f, 0.2));
    p.ccMap[7] = p.parameterIndex("master"); // the audio thread moves a knob the editor shows
    p.ccMap[20] = p.parameterIndex("p1_level");
    p.freeRun = true;

    std::atomic<bool> running{true};
    std::atomic<int> blocks{0};
    std::thread audio([&] {
        juce::AudioBuffer<float> buffer(2, block);
        juce::MidiBuffer midi;
        for (int round = 0; running.load(); ++round)
        {
            fillBlockMidi(midi, block, round);
            midi.addEvent(juce::MidiMessage::controllerEvent(1, 7, round % 128), 3);
            midi.addEvent(juce::MidiMessage::controllerEvent(1, 20, (round * 5) % 128), 5);
            p.engine.padHit[static_cast<std::size_t>(round % 16)] = 0.6f;
            p.processBlock(buffer, midi);
            ++blocks;
        }
    });

    juce::Image canvas(juce::Image::ARGB, 1200, 800, true);
    for (int i = 0; i < 30; ++i)
    {
        // createEditorIfNeeded() hands back the active editor if there is one, so a pass gets a
        // new one only because the pass before destroyed its own.
        std::unique_ptr<juce::AudioProcessorEditor> editor(p.createEditorIfNeeded());
        ASSERT_NE(editor, nullptr);
        auto& ed = dynamic_cast<ZarvoEditor&>(*editor);
        ed.showPage(i % ZarvoEditor::numPages);
        for (int t = 0; t < 3; ++t)
            ed.tick();
        {
            juce::Graphics g(canvas);
            ed.paintEntireComponent(g, false);
        }
        zarvo::OfflineHost::pumpMessages(i % 3 == 0 ? 40 : 5); // timers, attachments' async updates
        editor.reset();
        EXPECT_EQ(p.getActiveEditor(), nullptr);
    }
    zarvo::OfflineHost::pumpMessages(20);
    // The flag has to fall before join(), or the loop would never end; the join in turn must come
    // before the host goes, since the thread uses its processor.
    running = false;
    audio.join();
    EXPECT_GT(blocks.load(), 30);
}

TEST(EditorLifetime, BlockProcessingStaysFreeOfAllocationsWithTheEditorOpen)
{
    constexpr int block = 256;
    zarvo::OfflineHost host(48000.0, block);
    auto& p = host.processor();
    for (int pad = 0; pad < zv::numPads; ++pad)
        p.installSet(pad, 0, testing_support::sineSet(100.0 + 30.0 * pad, 0.3f, 0.4));
    p.freeRun = true;
    host.playHead().present = true;

    std::unique_ptr<juce::AudioProcessorEditor> editor(p.createEditorIfNeeded());
    auto& ed = dynamic_cast<ZarvoEditor&>(*editor);
    ed.tick();

    juce::AudioBuffer<float> buffer(2, block);
    juce::MidiBuffer midi;
    // Reserved ahead of the count, so that adding events does not allocate inside it.
    midi.ensureSize(8192);
    const auto runBlocks = [&](int from, int count) {
        for (int round = from; round < from + count; ++round)
        {
            fillBlockMidi(midi, block, round);
            p.engine.padHit[static_cast<std::size_t>(round % 16)] = 0.7f;
            p.processBlock(buffer, midi);
        }
    };
    // Eight rounds run uncounted, so what the first blocks may allocate is not held against the
    // later ones.
    runBlocks(0, 8);
    ed.tick();
    {
        testing_support::CountAllocations count;
        runBlocks(8, 300);
        EXPECT_EQ(count.news(), 0);
        EXPECT_EQ(count.deletes(), 0);
    }
    ed.tick();
    // A peak above zero shows that the blocks made sound, so the zero counts do not come from idle
    // processing.
    EXPECT_GT(p.peakLeft.load(), 0.0f);
}
