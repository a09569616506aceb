#pragma once
#include "processor/fx/airwindows/TwoLanes.h"
#include <cstddef>

namespace aw
{

// A run of very slow one-pole high-pass stages, as the record-wear
// algorithms chain them: each stage follows its input (held = held × keep +
// input × amount) and passes on what it did not follow. Two lanes (left and
// right, or mid and side) go side by side.
//
// The stages never feed back, so the run is taken over a chunk of frames one
// group of `stages` at a time: within a group each stage waits only on its own
// previous frame, so the stages overlap instead of each frame waiting on the
// whole chain. Every value is computed exactly as frame by frame.
//
// `laneA` and `laneB` hold the group's states, `keep` and `amount` its
// coefficients; `signal` is replaced by what passes the group. Where
// `followed` is given, each frame's held values are added to it stage by stage.
template <int stages>
void highPassGroup(double* laneA, double* laneB, const TwoLanes* keep, const TwoLanes* amount,
                   TwoLanes* signal, TwoLanes* followed, int n) noexcept
{
    TwoLanes held[static_cast<std::size_t>(stages)];
    for (int k = 0; k < stages; ++k)
        held[k] = TwoLanes{laneA[k], laneB[k]};
    for (int i = 0; i < n; ++i)
    {
        TwoLanes t = signal[i];
        TwoLanes sum = followed != nullptr ? followed[i] : TwoLanes{};
        for (int k = 0; k < stages; ++k)
        {
            held[k] = held[k] * keep[k] + t * amount[k];
            t = t - held[k];
            sum += held[k];
        }
        signal[i] = t;
        if (followed != nullptr)
            followed[i] = sum;
    }
    for (int k = 0; k < stages; ++k)
    {
        laneA[k] = held[k][0];
        laneB[k] = held[k][1];
    }
}

// A run of 26 stages, the length both record-wear algorithms use, in three groups.
inline void highPassRun26(double* laneA, double* laneB, const TwoLanes* keep, const TwoLanes* amount,
                          TwoLanes* signal, TwoLanes* followed, int n) noexcept
{
    highPassGroup<8>(laneA, laneB, keep, amount, signal, followed, n);
    highPassGroup<8>(laneA + 8, laneB + 8, keep + 8, amount + 8, signal, followed, n);
    highPassGroup<10>(laneA + 16, laneB + 16, keep + 16, amount + 16, signal, followed, n);
}

} // namespace aw
