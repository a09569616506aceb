/*
 * Builds a processor state with its many parts filled from a seed, and takes saved states apart
 * and back together as text. A test typically calls fillEverything, saves, damages one attribute
 * with replaceAttribute and feeds the result back in. blobText and frameText are inverses over the
 * same framing, so a change to one needs the other changed too.
 */
#include "tests/state/FullState.h"

namespace statetest
{

void setOddValues(ZarvoProcessor& p, int seed)
{
    juce::Random rng(seed);
    // Values fall between 0.05 and 0.95, so no parameter sits at either end of its range.
    for (auto* param : p.getParameters())
        param->setValueNotifyingHost(0.05f + 0.9f * rng.nextFloat());
}

void fillEverything(ZarvoProcessor& p, int seed)
{
    juce::Random rng(seed);
    setOddValues(p, seed);
    for (int pad = 0; pad < zv::numPads; ++pad)
        for (int layer = 0; layer < zv::numLayers; ++layer)
        {
            const auto stem = "/nowhere/PROGETTI QX/Pad " + juce::String(pad + 1) + "/" + juce::String(layer);
            p.loadPad(pad, layer,
                      {stem + "/uno.wav", "slice://" + stem + "/loop.wav#" + juce::String(pad) + "/16"});
        }
    for (size_t i = 0; i < p.engine.patterns.size(); ++i)
    {
        auto& pattern = p.engine.patterns[i];
        // Lengths run from 16 to 58 in steps of 6, within the 64 steps a row is filled to.
        pattern.length = 16 + static_cast<int>(i) * 6;
        for (size_t row = 0; row < 16; ++row)
        {
            pattern.rowMute[row] = (row + i) % 5 == 0;
            // Each row starts at a different offset: pattern 0, row 0 uses steps 0, 7 and so on up
            // to 63, while row 1 starts at 1.
            for (size_t step = (row + i) % 7; step < 64; step += 7)
                pattern.steps[row][step] = static_cast<std::uint32_t>(rng.nextInt()) & 0x7FFFFFFFu;
        }
    }
    p.breakPath = juce::String::fromUTF8("/nowhere/PROGETTI QX/Break/amen \xC3\xA8 170.wav");
    p.selectedPad = 11;
    // What choosing a factory program leaves in the state, without loading it.
    p.parameters.state.setProperty("program", 2, nullptr);
    p.currentProgram = 2;
    for (int cc : {1, 7, 64, 74, 127})
        p.ccMap[static_cast<size_t>(cc)] = (cc * 13) % p.getParameters().size();
}

juce::MemoryBlock saveState(ZarvoProcessor& p)
{
    juce::MemoryBlock b;
    p.getStateInformation(b);
    return b;
}

std::string blobText(const juce::MemoryBlock& blob)
{
    const auto* data = static_cast<const char*>(blob.getData());
    // Skips the two 4-byte integers in front and the zero byte at the end, so the blob must have
    // at least 9 bytes.
    return std::string(data + 8, data + blob.getSize() - 1);
}

juce::MemoryBlock frameText(const std::string& text)
{
    juce::MemoryBlock b;
    {
        // The stream must be gone before the block is returned, because its destructor trims the
        // block to the bytes written.
        juce::MemoryOutputStream out(b, false);
        out.writeInt(0x21324356);
        out.writeInt(static_cast<int>(text.size()));
        out.write(text.data(), text.size());
        out.writeByte(0);
    }
    return b;
}

bool replaceAttribute(std::string& text, const std::string& name, const std::string& value)
{
    // The leading space keeps a short name such as a from matching the tail of a longer one.
    const auto start = text.find(" " + name + "=\"");
    if (start == std::string::npos)
        return false;
    // The 3 covers the space, the equals sign and the opening quote.
    const auto valueStart = start + name.size() + 3;
    const auto valueEnd = text.find('"', valueStart);
    text.replace(valueStart, valueEnd - valueStart, value);
    return true;
}

} // namespace statetest
