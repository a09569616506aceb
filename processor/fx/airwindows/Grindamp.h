#pragma once
#include "processor/fx/airwindows/TwoLanes.h"
#include <array>
#include <cstdint>

namespace aw
{

/** A guitar-amp grind: Butterworth low-pass stages between three-sample averaging
    overdrives, a bass path through seven sine-saturated one-pole smoothers, and a
    speaker-cabinet filter that runs once per 44.1 kHz period.

    Follows Airwindows GrindAmp by Chris Johnson, MIT licence.

    Parameters: A gain (squared into the input level), B tone (brightness of the
    amp's smoothers and the ultrasonic corner), C output (also drives the final
    saturation and the cabinet level), D dry/wet.

    The amp runs in short passes over chunks of frames, both channels side by
    side. Two steps differ from the published code by rounding only: the
    saturating sine is a series rather than the library call, and the cabinet's
    taps are summed in four running sums; over long renders the output stays
    within 1e-12 of full scale of the frame-by-frame version. */
class Grindamp
{
public:
    Grindamp();

    float A = 0.5f;
    float B = 0.5f;
    float C = 0.8f;
    float D = 1.0f;

    double sampleRate = 44100.0;
    uint32_t fpdL = 1;
    uint32_t fpdR = 1;

    void reset();
    void process(double** inputs, double** outputs, int sampleFrames);
    // Moves the noise states and the cabinet's undersampling position on as
    // process() would over `sampleFrames` samples, without processing.
    void skipFrames(int sampleFrames) noexcept;

private:
    static constexpr int cabinetTaps = 83;
    static constexpr int cabinetLength = cabinetTaps + 1;
    static constexpr int lowpassStages = 6;
    static constexpr int smootherCount = 11;
    // One-pole states: the pre-amp's two partial high-passes, then seven bass smoothers.
    static constexpr int onePoleCount = 9;
    static constexpr int bassStages = 7;
    static constexpr int referenceCount = 10;

    struct Biquad
    {
        TwoLanes a0{}, a1{}, a2{}, b1{}, b2{};
    };

    // Left and right run side by side, one lane each: every state below holds
    // both channels, and each lane is computed exactly as its own channel.
    struct BiquadState
    {
        TwoLanes s1{}, s2{};
    };

    // Three-sample averaging low-pass whose older taps are weighted by a
    // rectified control value.
    struct Smoother
    {
        TwoLanes smooth{}, second{}, third{};
    };

    struct State
    {
        std::array<BiquadState, lowpassStages> lowpass{};
        std::array<Smoother, smootherCount> smoothers{};
        std::array<TwoLanes, onePoleCount> iir{};
        TwoLanes storeSample{};
        // The cabinet's delayed inputs and their magnitudes, newest at
        // `cabinetWrite`, written twice (at i and i + cabinetLength) so the
        // taps always read one straight run.
        std::array<TwoLanes, 2 * cabinetLength> cabinet{};
        std::array<TwoLanes, 2 * cabinetLength> cabinetMagnitude{};
        int cabinetWrite = 0;
        TwoLanes cabinetSmoothA{};
        TwoLanes cabinetSmoothB{};
        TwoLanes lastCabinetSample{};
        std::array<std::array<double, referenceCount>, 2> lastRef{};
    };

    struct BlockSettings
    {
        double inputLevel, toneEQ, eq, bassEQ, outputLevel, wet, bassDrive;
    };

    // Frames per pass; the passes keep their values on the stack.
    static constexpr int chunk = 64;

    struct Chunk
    {
        TwoLanes dry[chunk];
        TwoLanes noise[chunk]; // each channel's noise state as a unit value
        TwoLanes x[chunk];
        TwoLanes bass[chunk];
        TwoLanes level[bassStages][chunk];
    };

    static TwoLanes runBiquad(const Biquad& f, BiquadState& st, TwoLanes x) noexcept
    {
        const TwoLanes out = (x * f.a0) + st.s1;
        st.s1 = (x * f.a1) - (out * f.b1) + st.s2;
        st.s2 = (x * f.a2) - (out * f.b2);
        return out;
    }

    void updateLowpass();
    void preAmpStage(Chunk& c, int n, int stage, const BlockSettings& s) noexcept;
    void bassPath(Chunk& c, int n, const BlockSettings& s) noexcept;
    template <int count>
    void steeredStages(Chunk& c, int n, int first, int filterIndex) noexcept;
    void powerSection(Chunk& c, int n, const BlockSettings& s) noexcept;
    TwoLanes cabinetStage(TwoLanes x, TwoLanes dry, TwoLanes noise, const BlockSettings& s) noexcept;

    std::array<Biquad, lowpassStages> lowpass{};
    double lowpassTone = -1.0; // the tone and rate the low-pass coefficients were made for
    double lowpassRate = 0.0;
    State state{};
    int cycle = 0;
};

} // namespace aw
