#pragma once
#include <array>
#include <cstdint>

namespace aw
{

/** Tape-style saturation: a clipped odd Taylor series that approximates a sine,
    between averaging filters (2 to 32 taps, chosen by the sample rate) that are
    blended in as the signal slews faster.

    Follows Airwindows TapeHack2 by Chris Johnson, MIT licence.

    Parameters: A input (× 10), B output (× 0.9239), C dry/wet. */
class TapeHack2
{
public:
    TapeHack2();

    float A = 0.1f;
    float B = 1.0f;
    float C = 1.0f;

    double sampleRate = 44100.0;
    uint32_t fpdL = 1;
    uint32_t fpdR = 1;

    void reset();
    void process(double** inputs, double** outputs, int sampleFrames);
    // Moves the noise states and the averaging position on as process()
    // would over `sampleFrames` samples, without processing.
    void skipFrames(int sampleFrames) noexcept;

    /** The saturating curve alone: clamp, then the odd series to the 11th power. */
    static double saturate(double x);

private:
    static constexpr int longestAverage = 32;

    // Box averages of 32, 16, 8, 4 and 2 taps; which of them run depends on the rate.
    struct AverageBank
    {
        std::array<double, 33> tap32{};
        std::array<double, 17> tap16{};
        std::array<double, 9> tap8{};
        std::array<double, 5> tap4{};
        std::array<double, 3> tap2{};

        double run(double x, int spacing, int position);
    };

    struct Channel
    {
        AverageBank before;
        AverageBank after;
        double lastDark = 0.0;
    };

    std::array<Channel, 2> channels{};
    int avgPos = 0;
};

} // namespace aw
