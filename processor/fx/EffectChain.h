#pragma once
#include "processor/engine/Engine.h"

namespace zarvo
{

// The bus processing after the voices: distortion into the lo-fi bus, the
// lo-fi stage, the clean bus joining, then compressor, delay and reverb
// returns, EQ, glitch, tape stop and the master stage. The main mix ends up
// in the lo-fi bus. Each stage is a plain object sized in prepare().
class EffectChain
{
public:
    void prepare(double sampleRate, int maxBlock);
    void reset();
    void process(zv::Engine& engine, int numSamples) noexcept;

private:
    double sampleRate = 48000.0;
};

} // namespace zarvo
