#pragma once
#include <juce_audio_processors/juce_audio_processors.h>
#include <array>
#include <atomic>

namespace zarvo
{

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
};

std::array<PadParamRefs, 16> bindPadParams(juce::AudioProcessorValueTreeState& tree);
GlobalParamRefs bindGlobalParams(juce::AudioProcessorValueTreeState& tree);

inline float read(const std::atomic<float>* p) noexcept
{
    return p->load(std::memory_order_relaxed);
}

} // namespace zarvo
