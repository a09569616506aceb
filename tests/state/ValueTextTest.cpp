/*
 * Calls each value formatter with fixed inputs and compares the exact text, driven by one table,
 * so a new formatter or boundary needs just another table entry.
 */
#include "processor/state/ValueText.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace
{
// One formatter with its expected results; the name serves only to identify it in failure
// messages.
struct FunctionCases
{
    const char* name;
    zarvo::text::ValueToText function;
    std::vector<std::pair<float, const char*>> cases; // value, text
};

// Boundaries between units, ties of the whole-number rounding (to even), signs.
const FunctionCases textCases[] = {
    {"percent",
     zarvo::text::percent,
     {{0.25f, "25%"}, {1.5f, "150%"}, {0.125f, "12%"}, {0.375f, "38%"}, {0.0f, "0%"}, {0.29f, "29%"}}},
    {"milliseconds",
     zarvo::text::milliseconds,
     {{0.0f, "0 ms"},
      {2.5f, "2 ms"},
      {3.5f, "4 ms"},
      {999.4f, "999 ms"},
      {999.6f, "1000 ms"},
      {1000.0f, "1.00 s"},
      {1234.0f, "1.23 s"}}},
    {"decayTime",
     zarvo::text::decayTime,
     {{0.02f, "20 ms"},
      {0.5f, "500 ms"},
      {0.9996f, "1000 ms"},
      {1.0f, "1.00 s"},
      {9.98f, "9.98 s"},
      {9.99f, "TUTTO"},
      {10.0f, "TUTTO"}}},
    {"frequency",
     zarvo::text::frequency,
     {{20.0f, "20 Hz"},
      {20.5f, "20 Hz"},
      {999.4f, "999 Hz"},
      {1000.0f, "1.0 kHz"},
      {2450.0f, "2.5 kHz"},
      {20000.0f, "20.0 kHz"}}},
    {"decibels",
     zarvo::text::decibels,
     {{-60.0f, "-inf"},
      {-59.9f, "-inf"},
      {-59.8f, "-59.8 dB"},
      {0.04f, "+0.0 dB"},
      {0.0f, "0.0 dB"},
      {-0.0f, "0.0 dB"},
      {1.5f, "+1.5 dB"},
      {-3.0f, "-3.0 dB"},
      {6.0f, "+6.0 dB"}}},
    {"semitones",
     zarvo::text::semitones,
     {{0.0f, "0.0 st"}, {7.0f, "+7.0 st"}, {-24.0f, "-24.0 st"}, {0.25f, "+0.2 st"}}},
    {"pan",
     zarvo::text::pan,
     {{0.0f, "C"},
      {0.004f, "C"},
      {-0.004f, "C"},
      {-0.25f, "L25"},
      {0.25f, "R25"},
      {0.125f, "R12"},
      {-1.0f, "L100"},
      {1.0f, "R100"}}},
    {"seconds", zarvo::text::seconds, {{0.8f, "0.80 s"}, {4.0f, "4.00 s"}}},
    {"rate", zarvo::text::rate, {{24.0f, "24.0 /s"}, {2.25f, "2.2 /s"}}},
    {"tempo", zarvo::text::tempo, {{92.0f, "92.0 BPM"}, {120.5f, "120.5 BPM"}}},
    {"stretch",
     zarvo::text::stretch,
     {{0.0f, "FERMO"}, {0.009f, "FERMO"}, {0.01f, "0.01x"}, {1.0f, "1.00x"}, {2.0f, "2.00x"}}},
};

TEST(ValueText, TextForEachValue)
{
    // The comparison is on the whole string, so signs, spaces and the number of decimals count
    // too; -0.0 decibels, for instance, must print without a sign.
    for (const auto& f : textCases)
        for (const auto& [value, text] : f.cases)
            EXPECT_EQ(f.function(value), text) << f.name << "(" << value << ")";
}
} // namespace
