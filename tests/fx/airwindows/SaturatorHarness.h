#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace saturator_test
{

// Two channels of doubles that a record processes in place or into another pair.
struct Stereo
{
    std::vector<double> left, right;

    explicit Stereo(int frames = 0)
        : left(static_cast<std::size_t>(frames)), right(static_cast<std::size_t>(frames))
    {
    }
    int frames() const noexcept { return static_cast<int>(left.size()); }
};

template <typename Record>
void processInPlace(Record& record, Stereo& s, int from = 0, int count = -1)
{
    if (count < 0)
        count = s.frames() - from;
    double* channels[2] = {s.left.data() + from, s.right.data() + from};
    record.process(channels, channels, count);
}

template <typename Record>
Stereo processInto(Record& record, const Stereo& in)
{
    Stereo source = in;
    Stereo out(in.frames());
    double* inputs[2] = {source.left.data(), source.right.data()};
    double* outputs[2] = {out.left.data(), out.right.data()};
    record.process(inputs, outputs, in.frames());
    return out;
}

// A record at the given rate, reset and then given fixed noise seeds.
template <typename Record>
Record makeRecord(double rate, std::uint32_t seedL = 0x1234567u, std::uint32_t seedR = 0x89abcdeu)
{
    Record r;
    r.sampleRate = rate;
    r.reset();
    r.fpdL = seedL;
    r.fpdR = seedR;
    return r;
}

// Deterministic white noise in [-level, level], different on the two channels.
inline Stereo noise(int frames, double level, std::uint32_t seed = 12345u)
{
    Stereo s(frames);
    std::uint32_t state = seed;
    auto next = [&state]
    {
        state = state * 1664525u + 1013904223u;
        return static_cast<double>(state) / 4294967295.0 * 2.0 - 1.0;
    };
    for (std::size_t i = 0; i < s.left.size(); ++i)
    {
        s.left[i] = next() * level;
        s.right[i] = next() * level;
    }
    return s;
}

inline Stereo constant(int frames, double left, double right)
{
    Stereo s(frames);
    s.left.assign(s.left.size(), left);
    s.right.assign(s.right.size(), right);
    return s;
}

} // namespace saturator_test
