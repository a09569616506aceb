#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <juce_audio_processors/juce_audio_processors.h>

namespace zarvo
{

// The last raw value a parameter held and what it converted to, so a block
// converts again only a value that changed. The conversion is a function of
// the raw bits alone, so a cached value is the one a fresh conversion gives.
// Audio thread only.
template <typename Value>
struct Converted
{
    std::uint32_t rawBits = 0;
    bool known = false;
    Value value{};

    template <typename Convert>
    Value get(float raw, Convert&& convert) noexcept
    {
        std::uint32_t bits;
        std::memcpy(&bits, &raw, sizeof bits);
        if (!known || bits != rawBits)
        {
            value = convert(raw);
            rawBits = bits;
            known = true;
        }
        return value;
    }
};

// Raw value pointers of the parameters the audio thread reads, looked up once
// at construction so the block never searches the tree by name.
struct PadParamRefs
{
    std::atomic<float>* src = nullptr;
    std::atomic<float>* tune = nullptr;
    std::atomic<float>* level = nullptr;
    std::atomic<float>* pan = nullptr;
    std::atomic<float>* attack = nullptr;
    std::atomic<float>* decay = nullptr;
    std::atomic<float>* start = nullptr;
    std::atomic<float>* rev = nullptr;
    std::atomic<float>* oneshot = nullptr;
    std::atomic<float>* lofi = nullptr;
    std::atomic<float>* mute = nullptr;
    std::atomic<float>* penv = nullptr;
    std::atomic<float>* ptime = nullptr;
    std::atomic<float>* glide = nullptr;
    std::atomic<float>* cut = nullptr;
    std::atomic<float>* res = nullptr;
    std::atomic<float>* hp = nullptr;
    std::atomic<float>* choke = nullptr;
    std::atomic<float>* dist = nullptr;
    std::atomic<float>* rvb = nullptr;
    std::atomic<float>* dly = nullptr;
    std::atomic<float>* vel = nullptr;
    std::atomic<float>* gran = nullptr;
    std::atomic<float>* layer2 = nullptr;
    std::atomic<float>* gen = nullptr;
    std::atomic<float>* velmode = nullptr;

    // Conversions kept from the last block (level to gain, choices to indices).
    Converted<float> gainCache;
    Converted<int> sourceCache, chokeCache, velModeCache;
};

struct GlobalParamRefs
{
    std::atomic<float>* grSize = nullptr;
    std::atomic<float>* grDensity = nullptr;
    std::atomic<float>* grSync = nullptr;
    std::atomic<float>* grDiv = nullptr;
    std::atomic<float>* grSpray = nullptr;
    std::atomic<float>* grPitch = nullptr;
    std::atomic<float>* grRev = nullptr;
    std::atomic<float>* grStretch = nullptr;
    std::atomic<float>* grStereo = nullptr;
    std::atomic<float>* genOn = nullptr;
    std::atomic<float>* genDiv = nullptr;
    std::atomic<float>* genProb = nullptr;
    std::atomic<float>* genCount = nullptr;
    std::atomic<float>* genDecay = nullptr;
    std::atomic<float>* genPitch = nullptr;
    std::atomic<float>* genRev = nullptr;
    std::atomic<float>* genSpread = nullptr;
    std::atomic<float>* genScale = nullptr;
    std::atomic<float>* revDiv = nullptr;
    std::atomic<float>* seqMode = nullptr;
    std::atomic<float>* pattern = nullptr;
    std::atomic<float>* stepDiv = nullptr;
    std::atomic<float>* swing = nullptr;
    std::atomic<float>* humanize = nullptr;
    std::atomic<float>* keysPad = nullptr;
    std::atomic<float>* freeBpm = nullptr;
    std::atomic<float>* brkMode = nullptr;
    std::atomic<float>* brkBars = nullptr;
    std::atomic<float>* brkLevel = nullptr;
    std::atomic<float>* brkPitch = nullptr;
    std::atomic<float>* brkRand = nullptr;
    std::atomic<float>* brkRev = nullptr;
    std::atomic<float>* brkStutter = nullptr;
    std::atomic<float>* brkCut = nullptr;
    std::atomic<float>* brkDist = nullptr;
    std::atomic<float>* brkRvb = nullptr;
    std::atomic<float>* brkDly = nullptr;
    std::atomic<float>* brkLofi = nullptr;
    std::atomic<float>* bendRange = nullptr;
    juce::RangedAudioParameter* patternParam = nullptr;

    // Conversions kept from the last block (level to gain, choices to indices).
    Converted<float> breakGainCache;
    Converted<int> grainDivisionCache, repeatDivisionCache, repeatCountCache, repeatScaleCache,
        reverseDivisionCache, sequencerModeCache, patternCache, stepDivisionCache, breakModeCache,
        breakBarsCache, chromaticPadCache;
};

std::array<PadParamRefs, 16> bindPadParams(juce::AudioProcessorValueTreeState& tree);
GlobalParamRefs bindGlobalParams(juce::AudioProcessorValueTreeState& tree);

inline float read(const std::atomic<float>* p) noexcept
{
    return p->load(std::memory_order_relaxed);
}

} // namespace zarvo
