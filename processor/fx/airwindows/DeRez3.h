#pragma once
#include <cstdint>

namespace aw
{

// Sample-rate and bit-depth reduction with a smooth reconstruction of the
// held values. Follows Airwindows DeRez3 by Chris Johnson, MIT licence.
//
// A sets the hold rate (A cubed per sample at 44.1 kHz), B the word length
// (15B + 1 bits), C twice the wet and dry amounts (C = 0.5 keeps both full,
// C = 1 is fully wet). Rate, word length and wet move linearly across each
// block from the previous block's values.
struct DeRez3
{
    float A = 1.0f;
    float B = 1.0f;
    float C = 1.0f;

    double sampleRate = 44100.0;
    std::uint32_t fpdL = 1;
    std::uint32_t fpdR = 1;

    // Clears the state and draws fresh noise seeds (from the C library, so not
    // on the audio thread). A default-constructed record equals a reset one
    // apart from its seeds.
    void reset();
    void process(double** inputs, double** outputs, int sampleFrames) noexcept;

private:
    // Values reached at the end of the previous block, and this block's targets.
    double rateFrom = 1.0, rateTo = 1.0;
    double bitsFrom = 1.0, bitsTo = 1.0;
    double wetFrom = 1.0, wetTo = 1.0;

    // Hold clock (wraps above 1) and the last three held values per channel.
    double cycle = 1.0;
    double heldL[3] = {}; // newest first
    double heldR[3] = {};

    // Cache of 2^bits for the last word length seen.
    double lastBits = -1.0;
    double lastFactor = 0.5;
};

} // namespace aw
