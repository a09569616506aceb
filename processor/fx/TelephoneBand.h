#pragma once

namespace zarvo
{

// The lo-fi bus's telephone band: a two-pole high-pass (damping 1.2) and a
// two-pole low-pass (damping 1.1), both trapezoidal state-variable filters.
// The high-pass runs above 22 Hz, the low-pass below 19.5 kHz; cut-offs are
// limited to 0.45 x the sample rate.
class TelephoneBand
{
public:
    static constexpr float highPassFloorHz = 22.0f;
    static constexpr float lowPassCeilingHz = 19500.0f;

    static bool isActive(float lowHz, float highHz) noexcept
    {
        return lowHz > highPassFloorHz || highHz < lowPassCeilingHz;
    }

    void prepare(double sampleRate) noexcept;
    void reset() noexcept;
    void process(float* left, float* right, int n, float lowHz, float highHz) noexcept;
    // The largest magnitude the filters hold.
    float heldPeak() const noexcept;

private:
    struct State
    {
        float s1 = 0.0f;
        float s2 = 0.0f;
    };

    double rate = 48000.0;
    State highL, highR, lowL, lowR;
};

} // namespace zarvo
