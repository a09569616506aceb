/*
 * Pins down how a sequencer step is packed into one 32-bit word: where the fields sit, the limits
 * each writer applies and what a write does to the fields it was not asked to change. Words come
 * from makeStep, from a writer or from raw bits; read unpacks them through the step readers and
 * expectFields compares the result field by field. Writers are tried both on a word within limits,
 * where the neighbours must survive, and on one outside them, where the neighbours are clamped
 * too.
 */
#include "processor/sequencer/StepWord.h"
#include <cstdint>
#include <gtest/gtest.h>

namespace
{
// The tests fill this by position, so swapping two of the ints would still compile and silently
// compare the wrong fields.
struct Fields
{
    int velocity, pitch, hits, probability, micro;
    bool reverse;
};

Fields read(std::uint32_t w)
{
    return {zarvo::stepVelocity(w),    zarvo::stepPitch(w), zarvo::stepRatchet(w),
            zarvo::stepProbability(w), zarvo::stepMicro(w), zarvo::stepReverse(w)};
}

void expectFields(std::uint32_t w, const Fields& f)
{
    const Fields got = read(w);
    EXPECT_EQ(got.velocity, f.velocity);
    EXPECT_EQ(got.pitch, f.pitch);
    EXPECT_EQ(got.hits, f.hits);
    EXPECT_EQ(got.probability, f.probability);
    EXPECT_EQ(got.micro, f.micro);
    EXPECT_EQ(got.reverse, f.reverse);
    // Checked on every word passed in, so a negative pitch or micro whose sign spills past its
    // field is caught here.
    EXPECT_EQ(w >> 31, 0u) << "top bit stays clear";
}
} // namespace

TEST(StepWord, DefaultStepsHaveTheDocumentedLayout)
{
    // Pitch and micro are stored with 64 added and hits with one taken off, so pitch 0, one hit,
    // probability 100 and micro 0 give 0x4000 + 0 + 0xC80000 + 0x40000000, plus 0x64 for velocity
    // 100.
    EXPECT_EQ(zarvo::gridStepWord, 0x40C84064u);
    EXPECT_EQ(zarvo::makeStep(100), 0x40C84064u);
    // velocity | 64 << 8 | 0 << 15 | 100 << 17 | 64 << 24 for any velocity
    for (std::uint32_t v : {1u, 64u, 127u})
        EXPECT_EQ(zarvo::makeStep(static_cast<int>(v)), v | 64u << 8 | 100u << 17 | 64u << 24);
    // A ghost of velocity 50 at 75%.
    EXPECT_EQ(zarvo::makeStep(50, 75), 0x40964032u);
    // The argument order differs from Fields: velocity, probability, hits, reverse, pitch, micro.
    expectFields(zarvo::makeStep(96, 60, 3, true, -7, 12), {96, -7, 3, 60, 12, true});
}

TEST(StepWord, EachWriterChangesOneFieldAndClamps)
{
    // A step with every field away from its default, so a writer that
    // disturbs a neighbour shows at once.
    const std::uint32_t base = zarvo::makeStep(77, 33, 2, true, -5, 21);
    const Fields b = read(base);
    // The rows below write 77 as a literal, so stop here if the base does not hold it.
    ASSERT_EQ(b.velocity, 77);

    struct Case
    {
        const char* what;
        std::uint32_t word;
        Fields expected;
    };
    // Out-of-range input lands on the nearest limit: velocity 0 to 127, pitch -24 to 24, hits 1 to
    // 4, probability 0 to 100, micro -50 to 50.
    const Case cases[] = {
        {"velocity", zarvo::withVelocity(base, 12), {12, b.pitch, b.hits, b.probability, b.micro, b.reverse}},
        {"velocity high",
         zarvo::withVelocity(base, 300),
         {127, b.pitch, b.hits, b.probability, b.micro, b.reverse}},
        {"velocity off",
         zarvo::withVelocity(base, -3),
         {0, b.pitch, b.hits, b.probability, b.micro, b.reverse}},
        {"reverse off",
         zarvo::withReverse(base, false),
         {77, b.pitch, b.hits, b.probability, b.micro, false}},
        {"pitch", zarvo::withPitch(base, 19), {77, 19, b.hits, b.probability, b.micro, b.reverse}},
        {"pitch high", zarvo::withPitch(base, 30), {77, 24, b.hits, b.probability, b.micro, b.reverse}},
        {"pitch low", zarvo::withPitch(base, -60), {77, -24, b.hits, b.probability, b.micro, b.reverse}},
        {"ratchet", zarvo::withRatchet(base, 4), {77, b.pitch, 4, b.probability, b.micro, b.reverse}},
        {"ratchet high", zarvo::withRatchet(base, 9), {77, b.pitch, 4, b.probability, b.micro, b.reverse}},
        {"ratchet low", zarvo::withRatchet(base, 0), {77, b.pitch, 1, b.probability, b.micro, b.reverse}},
        {"probability", zarvo::withProbability(base, 0), {77, b.pitch, b.hits, 0, b.micro, b.reverse}},
        {"probability high",
         zarvo::withProbability(base, 127),
         {77, b.pitch, b.hits, 100, b.micro, b.reverse}},
        {"micro", zarvo::withMicro(base, -50), {77, b.pitch, b.hits, b.probability, -50, b.reverse}},
        {"micro high", zarvo::withMicro(base, 63), {77, b.pitch, b.hits, b.probability, 50, b.reverse}},
        {"micro low", zarvo::withMicro(base, -64), {77, b.pitch, b.hits, b.probability, -50, b.reverse}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        expectFields(c.word, c.expected);
    }
}

TEST(StepWord, WritingOneFieldBringsTheOthersWithinLimits)
{
    // Raw bits from outside the editor: probability 127, pitch +63, micro -64, top bit set.
    const std::uint32_t raw = 0x80000000u | 0u << 24 | 127u << 17 | 1u << 15 | 127u << 8 | 90u;
    // The top bit is masked off because expectFields insists that it is clear; the calls below
    // take raw as it is and must clear it themselves.
    expectFields(raw & 0x7FFFFFFFu, {90, 63, 2, 127, -64, false}); // readers report what is stored
    expectFields(zarvo::withVelocity(raw, 91), {91, 24, 2, 100, -50, false});
    expectFields(zarvo::withRatchet(raw, 3), {90, 24, 3, 100, -50, false});
    expectFields(zarvo::limitStep(raw), {90, 24, 2, 100, -50, false});
}
