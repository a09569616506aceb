#pragma once
#include <array>
#include <cstdint>

namespace aw
{

/** Five waveshapers between two-point averaging stages whose number grows with
    the sample rate, so the shaping aliases about the same at every rate.

    Follows Airwindows Distortion by Chris Johnson, MIT licence.

    Parameters: A input level ((A - 0.5) × 24 dB); B character, read as
    int(B × 4.999): 0 sine clip, 1 drive, 2 spiral, 3 mojo, 4 dyno; C output
    level ((C - 0.5) × 24 dB); D dry/wet. */
class Distortion
{
public:
    Distortion();

    float A = 0.5f;
    float B = 0.5f;
    float C = 0.5f;
    float D = 1.0f;

    double sampleRate = 44100.0;
    uint32_t fpdL = 1;
    uint32_t fpdR = 1;

    void reset();
    void process(double** inputs, double** outputs, int sampleFrames);

    /** The character that B selects. */
    int character() const;

private:
    static constexpr int maxStages = 8;

    struct Channel
    {
        std::array<double, maxStages + 1> previousIn{};
        std::array<double, maxStages + 1> previousOut{};
    };

    std::array<Channel, 2> channels{};
};

} // namespace aw
