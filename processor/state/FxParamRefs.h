#pragma once
#include "processor/fx/EffectChain.h"
#include <juce_audio_processors/juce_audio_processors.h>

namespace zarvo
{

// Raw value pointers of every bus effect parameter, looked up once.
struct FxParamRefs
{
    std::atomic<float>*distOn{}, *distModel{}, *distDrive{}, *distTone{}, *distOut{}, *distMix{};
    std::atomic<float>*lfOn{}, *lfMix{}, *lfRate{}, *lfBits{}, *lfWreck{}, *lfDust{}, *lfVinyl{}, *lfWarm{},
        *lfDrive{}, *lfWow{}, *lfFlutter{}, *lfHiss{}, *lfCrackle{}, *lfLo{}, *lfHi{}, *lfWidth{};
    std::atomic<float>*compOn{}, *compModel{}, *compAmt{}, *compSpeed{}, *compMix{};
    std::atomic<float>*revSize{}, *revSus{}, *revDamp{}, *revLevel{};
    std::atomic<float>*dlyDiv{}, *dlyFb{}, *dlyTone{}, *dlyPing{}, *dlyLevel{};
    std::atomic<float>*eqTreble{}, *eqBass{};
    std::atomic<float>*glOn{}, *glDiv{}, *glProb{}, *glLen{}, *glRev{}, *glPitch{}, *glStutter{}, *glMix{};
    std::atomic<float>*tsOn{}, *tsTime{};
    std::atomic<float>*width{}, *outLimit{}, *master{};
};

FxParamRefs bindFxParams(juce::AudioProcessorValueTreeState& tree);

// The block's effect settings from the parameters, plus the transport the
// tempo-synced stages follow.
FxSettings snapshotFx(const FxParamRefs& refs, double tempo, double position, bool running) noexcept;

} // namespace zarvo
