/*
 * Pins down the parameter set that zarvo::createLayout builds: the order and ids the host sees,
 * and the type, range, step, default and displayed text of the listed parameters. The fixture
 * builds a bare processor and a parameter tree on it anew for every test, so values set in one
 * test don't reach the next. Many checks are tables of expected values walked by a loop, with the
 * id or index added to the failure message. Plain values go through the parameter's own conversion
 * to 0..1 and back, so skew and snapping are exercised too.
 */
#include "processor/state/ParameterLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <set>
#include <stdexcept>

namespace
{
// The smallest processor that can own a parameter tree.
class HostlessProcessor : public juce::AudioProcessor
{
public:
    const juce::String getName() const override { return "Layout"; }
    void prepareToPlay(double, int) override {}
    void releaseResources() override {}
    using juce::AudioProcessor::processBlock;
    void processBlock(juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    bool hasEditor() const override { return false; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram(int) override {}
    const juce::String getProgramName(int) override { return {}; }
    void changeProgramName(int, const juce::String&) override {}
    void getStateInformation(juce::MemoryBlock&) override {}
    void setStateInformation(const void*, int) override {}
};

class ParameterLayoutTest : public ::testing::Test
{
protected:
    HostlessProcessor processor;
    // Declared after processor because the tree is built on it and adds its parameters to it;
    // members are destroyed in reverse, so the tree also goes first. The null pointer means no
    // undo manager.
    juce::AudioProcessorValueTreeState tree{processor, nullptr, "PARAMS", zarvo::createLayout()};

    // Throwing turns a misspelt or missing id into a failure that names it, where returning a
    // reference through a null pointer would be undefined behaviour. GoogleTest reports the
    // exception and ends that test.
    juce::RangedAudioParameter& param(const juce::String& id)
    {
        auto* p = tree.getParameter(id);
        if (p == nullptr)
            throw std::runtime_error(("no parameter " + id).toStdString());
        return *p;
    }

    // An index out of range gives a null pointer from the JUCE array, the cast keeps it null, and
    // the caller sees an empty id that matches no expected one.
    juce::String idAt(int index)
    {
        auto* p = dynamic_cast<juce::AudioProcessorParameterWithID*>(processor.getParameters()[index]);
        return p != nullptr ? p->getParameterID() : juce::String();
    }

    // The text the host shows for a plain value, through the parameter's own range and snapping.
    juce::String textFor(const juce::String& id, float value)
    {
        auto& p = param(id);
        return p.getText(p.convertTo0to1(value), 0);
    }
};

TEST_F(ParameterLayoutTest, HostSeesEveryParameterInOrder)
{
    const auto& all = processor.getParameters();
    // 16 pads of 26 parameters make 416, and 90 shared ones follow. The check is fatal because the
    // landmarks below index up to 505.
    ASSERT_EQ(all.size(), 506);
    EXPECT_EQ(all[0]->getName(100), "Pad 1 Source");

    // Several landmarks sit where one group ends or the next begins, so an inserted, dropped or
    // moved parameter shows near where it happened. Pad n starts at 26 * (n - 1): p11_src is at
    // 260, and the first shared one, seqMode, at 416.
    const struct
    {
        int index;
        const char* id;
    } landmarks[] = {
        {0, "p1_src"},    {1, "p1_tune"},       {25, "p1_velmode"}, {26, "p2_src"},   {27, "p2_tune"},
        {260, "p11_src"}, {415, "p16_velmode"}, {416, "seqMode"},   {422, "freeBpm"}, {423, "brkMode"},
        {434, "brkLofi"}, {435, "grSize"},      {444, "genOn"},     {453, "revDiv"},  {454, "bendRange"},
        {455, "distOn"},  {461, "lfOn"},        {476, "lfWidth"},   {477, "compOn"},  {482, "revSize"},
        {486, "dlyDiv"},  {491, "eqTreble"},    {493, "glOn"},      {501, "tsOn"},    {503, "width"},
        {505, "master"},
    };
    for (const auto& l : landmarks)
        EXPECT_EQ(idAt(l.index), l.id) << "at index " << l.index;
}

TEST_F(ParameterLayoutTest, PadParametersRepeatOneTemplate)
{
    const auto& all = processor.getParameters();
    ASSERT_EQ(all.size(), 506);
    for (int pad = 0; pad < 16; ++pad)
    {
        // This uses the literal 26 while the loop below uses numPadParams, so a change in the
        // count can't pass by shifting both sides together.
        const juce::String firstName = all[pad * 26]->getName(100);
        EXPECT_EQ(firstName, "Pad " + juce::String(pad + 1) + " Source");
        for (int i = 0; i < zarvo::numPadParams; ++i)
        {
            const int index = pad * zarvo::numPadParams + i;
            EXPECT_EQ(idAt(index), zarvo::pid(pad, zarvo::padParamSuffixes[i])) << "at index " << index;
            // Every pad differs from pad 1 only in its number.
            const juce::String pad1Name = all[i]->getName(100).fromFirstOccurrenceOf("Pad 1 ", false, false);
            EXPECT_EQ(all[index]->getName(100), "Pad " + juce::String(pad + 1) + " " + pad1Name);
        }
    }
}

TEST_F(ParameterLayoutTest, IdsAreUniqueAndEveryParameterIsPlainAndAutomatable)
{
    std::set<juce::String> ids;
    for (auto* p : processor.getParameters())
    {
        auto* withId = dynamic_cast<juce::AudioProcessorParameterWithID*>(p);
        ASSERT_NE(withId, nullptr);
        EXPECT_TRUE(ids.insert(withId->getParameterID()).second) << withId->getParameterID();
        EXPECT_EQ(withId->getVersionHint(), 1) << withId->getParameterID();
        // Units such as dB or Hz are part of the value text, so a label as well could make a host
        // show them twice.
        EXPECT_TRUE(p->getLabel().isEmpty()) << withId->getParameterID();
        EXPECT_TRUE(p->isAutomatable()) << withId->getParameterID();
        EXPECT_EQ(p->getCategory(), juce::AudioProcessorParameter::genericParameter);
    }
}

TEST(ParameterIds, PadIdsCountFromOne)
{
    EXPECT_EQ(zarvo::pid(0, "src"), "p1_src");
    EXPECT_EQ(zarvo::pid(9, "tune"), "p10_tune");
    EXPECT_EQ(zarvo::pid(15, "velmode"), "p16_velmode");
    EXPECT_EQ(zarvo::padParamIndex("src"), 0);
    EXPECT_EQ(zarvo::padParamIndex("velmode"), 25);
    EXPECT_EQ(zarvo::padParamIndex("choke"), 17);
    // Only a whole suffix matches: a mere beginning of "choke" has to give -1, not 17.
    EXPECT_EQ(zarvo::padParamIndex("chok"), -1);
}

enum class Kind
{
    Float,
    Choice,
    Bool,
    Int
};

// One expected row per parameter, in plain units. A step of 0 means the range doesn't snap. A
// choice or switch runs from 0 to its last index in steps of 1, so a choice with 17 items has a
// maximum of 16.
struct RangeCase
{
    const char* id;
    Kind kind;
    float min, max, step, defaultValue;
    std::optional<float> centre; // value at the middle of the control, when skewed
    double skew;                 // as the catalogue rounds it, 1 when linear
};

constexpr double unskewed = 1.0;

// JUCE derives the skew from the centre as ln 0.5 / ln((centre - min) / (max - min)). For
// p1_attack that is ln 0.5 / ln(20 / 200) = 0.30103. After a change of min, max or centre the skew
// here has to be worked out again.
const RangeCase rangeCases[] = {
    {"p1_tune", Kind::Float, -24, 24, 0.01f, 0, {}, unskewed},
    {"p5_level", Kind::Float, -60, 6, 0.1f, -3, {}, unskewed},
    {"p16_pan", Kind::Float, -1, 1, 0, 0, {}, unskewed},
    {"p1_attack", Kind::Float, 0, 200, 0, 0, 20.0f, 0.30103},
    {"p2_decay", Kind::Float, 0.02f, 10, 0, 10, 0.8f, 0.271924},
    {"p1_start", Kind::Float, 0, 0.9f, 0, 0, {}, unskewed},
    {"p3_ptime", Kind::Float, 5, 1000, 0, 60, 80.0f, 0.268116},
    {"p4_glide", Kind::Float, 0, 1000, 0, 0, 120.0f, 0.326916},
    {"p1_cut", Kind::Float, 60, 20000, 0, 20000, 2000.0f, 0.297483},
    {"p1_hp", Kind::Float, 20, 2000, 0, 20, 200.0f, 0.289065},
    {"p1_vel", Kind::Float, 0, 1, 0, 0.7f, {}, unskewed},
    {"p1_layer2", Kind::Float, 0, 1, 0, 0.7f, {}, unskewed},
    {"p1_res", Kind::Float, 0, 1, 0, 0.1f, {}, unskewed},
    {"p1_src", Kind::Choice, 0, 1, 1, 0, {}, unskewed},
    {"p1_choke", Kind::Choice, 0, 4, 1, 0, {}, unskewed},
    {"p1_rev", Kind::Bool, 0, 1, 1, 0, {}, unskewed},
    {"p1_oneshot", Kind::Bool, 0, 1, 1, 1, {}, unskewed},
    {"p1_lofi", Kind::Bool, 0, 1, 1, 1, {}, unskewed},
    {"p1_mute", Kind::Bool, 0, 1, 1, 0, {}, unskewed},
    {"seqMode", Kind::Choice, 0, 2, 1, 1, {}, unskewed},
    {"stepDiv", Kind::Choice, 0, 4, 1, 0, {}, unskewed},
    {"keysPad", Kind::Int, 1, 16, 1, 16, {}, unskewed},
    {"freeBpm", Kind::Float, 50, 200, 0.1f, 92, {}, unskewed},
    {"brkLevel", Kind::Float, -60, 6, 0.1f, -4, {}, unskewed},
    {"brkPitch", Kind::Float, -12, 12, 0.01f, 0, {}, unskewed},
    {"brkCut", Kind::Float, 200, 20000, 0, 20000, 3000.0f, 0.354358},
    {"brkLofi", Kind::Bool, 0, 1, 1, 1, {}, unskewed},
    {"grSize", Kind::Float, 10, 500, 0, 70, 80.0f, 0.356207},
    {"grDensity", Kind::Float, 2, 80, 0, 24, 20.0f, 0.472707},
    {"grSync", Kind::Bool, 0, 1, 1, 0, {}, unskewed},
    {"grDiv", Kind::Choice, 0, 16, 1, 1, {}, unskewed},
    {"grPitch", Kind::Float, 0, 12, 0.1f, 0, {}, unskewed},
    {"grStretch", Kind::Float, 0, 2, 0, 1, {}, unskewed},
    {"genDiv", Kind::Choice, 0, 16, 1, 7, {}, unskewed},
    {"genCount", Kind::Int, 1, 8, 1, 3, {}, unskewed},
    {"genDecay", Kind::Float, 0.1f, 1, 0, 0.6f, {}, unskewed},
    {"revDiv", Kind::Choice, 0, 16, 1, 7, {}, unskewed},
    {"bendRange", Kind::Float, 0, 24, 1, 2, {}, unskewed},
    {"distOn", Kind::Bool, 0, 1, 1, 1, {}, unskewed},
    {"distOut", Kind::Float, -24, 6, 0.1f, -3, {}, unskewed},
    {"lfOn", Kind::Bool, 0, 1, 1, 0, {}, unskewed},
    {"lfLo", Kind::Float, 20, 1500, 0, 20, 200.0f, 0.328998},
    {"lfHi", Kind::Float, 800, 20000, 0, 20000, 5000.0f, 0.45607},
    {"lfWidth", Kind::Float, 0, 1.5f, 0, 1, {}, unskewed},
    {"compModel", Kind::Choice, 0, 1, 1, 0, {}, unskewed},
    {"dlyDiv", Kind::Choice, 0, 16, 1, 5, {}, unskewed},
    {"dlyFb", Kind::Float, 0, 0.95f, 0, 0.35f, {}, unskewed},
    {"eqBass", Kind::Float, -15, 15, 0.1f, 0, {}, unskewed},
    {"glLen", Kind::Choice, 0, 16, 1, 4, {}, unskewed},
    {"tsTime", Kind::Float, 0.1f, 4, 0, 0.8f, {}, unskewed},
    {"outLimit", Kind::Float, -12, 0, 0.1f, -0.3f, {}, unskewed},
    {"master", Kind::Float, -36, 6, 0.1f, -2, {}, unskewed},
};

// The range alone can't tell the types apart, since a switch and a two-item choice both run from 0
// to 1 in steps of 1; the cast checks the actual class. The return after the switch covers a Kind
// value outside the four names.
bool isKind(juce::RangedAudioParameter& p, Kind kind)
{
    switch (kind)
    {
    case Kind::Float:
        return dynamic_cast<juce::AudioParameterFloat*>(&p) != nullptr;
    case Kind::Choice:
        return dynamic_cast<juce::AudioParameterChoice*>(&p) != nullptr;
    case Kind::Bool:
        return dynamic_cast<juce::AudioParameterBool*>(&p) != nullptr;
    case Kind::Int:
        return dynamic_cast<juce::AudioParameterInt*>(&p) != nullptr;
    }
    return false;
}

TEST_F(ParameterLayoutTest, RangesStepsAndDefaults)
{
    for (const auto& c : rangeCases)
    {
        SCOPED_TRACE(c.id);
        auto& p = param(c.id);
        EXPECT_TRUE(isKind(p, c.kind));
        const auto& range = p.getNormalisableRange();
        EXPECT_FLOAT_EQ(range.start, c.min);
        EXPECT_FLOAT_EQ(range.end, c.max);
        EXPECT_FLOAT_EQ(range.interval, c.step);
        EXPECT_FALSE(range.symmetricSkew);
        EXPECT_NEAR(range.skew, c.skew, 1.0e-5);
        // getDefaultValue is given in 0..1, so it has to be converted before it is compared with
        // the table's plain number.
        EXPECT_NEAR(p.convertFrom0to1(p.getDefaultValue()), c.defaultValue, 1.0e-4f);
        // The tree starts at the defaults.
        EXPECT_NEAR(tree.getRawParameterValue(c.id)->load(), c.defaultValue, 1.0e-4f);
        if (c.centre)
        {
            // The tolerance grows with the centre, because float error does: 2000 Hz allows 0.02,
            // 20 ms allows 0.0002.
            EXPECT_NEAR(range.convertFrom0to1(0.5f), *c.centre, *c.centre * 1.0e-5f);
        }
    }
}

// Steps count from the minimum, not from 0: p1_level -3.04 lies 569.6 steps of 0.1 above -60, goes
// to 570 and is stored as -3.0. p1_pan has step 0 and keeps 0.1234.
TEST_F(ParameterLayoutTest, StepsSnapAboveTheMinimum)
{
    const struct
    {
        const char* id;
        float requested, stored;
    } cases[] = {
        {"p1_level", -3.04f, -3.0f}, {"p1_tune", 7.123f, 7.12f},   {"bendRange", 2.6f, 3.0f},
        {"freeBpm", 92.04f, 92.0f},  {"p1_pan", 0.1234f, 0.1234f}, {"genCount", 4.4f, 4.0f},
    };
    for (const auto& c : cases)
    {
        auto& p = param(c.id);
        // setValueNotifyingHost also tells the listeners, and it is through them that the tree's
        // raw value, read next, is updated.
        p.setValueNotifyingHost(p.convertTo0to1(c.requested));
        EXPECT_NEAR(tree.getRawParameterValue(c.id)->load(), c.stored, 1.0e-4f) << c.id;
    }
}

TEST_F(ParameterLayoutTest, ChoiceTexts)
{
    // The rows that use this only show that a parameter takes the shared list; some of the list's
    // own entries are pinned by the default texts further down.
    const juce::StringArray divisions = zarvo::divNames();
    const struct
    {
        const char* id;
        juce::StringArray texts;
    } cases[] = {
        {"p1_src", {"CAMPIONE", "808"}},
        {"p7_choke", {"NO", "1", "2", "3", "4"}},
        {"p16_velmode", {"STRATI", "CASO"}},
        {"seqMode", {"SPENTO", "CON LA DAW", "LIBERO"}},
        {"pattern", {"A", "B", "C", "D", "E", "F", "G", "H"}},
        {"stepDiv", {"1/16", "1/32", "1/8", "1/16T", "1/8T"}},
        {"brkMode", {"SPENTO", "A TEMPO", "FETTE CASO", "VARISPEED"}},
        {"brkBars", {"AUTO", "1", "2", "4", "8"}},
        {"genScale", {"5e e 8ve", "TERZE", "TUTTI", "VERSO IL BASSO"}},
        {"distModel",
         {"DRIVE", "DENSITY", "SPIRAL", "TUBE", "FRACTURE", "GRIND", "DISTORTION", "TAPE HACK", "HUGE",
          "EDGE"}},
        {"compModel", {"BUTTERCOMP2", "PRESSURE4"}},
        {"grDiv", divisions},
        {"genDiv", divisions},
        {"revDiv", divisions},
        {"dlyDiv", divisions},
        {"glDiv", divisions},
        {"glLen", divisions},
    };
    for (const auto& c : cases)
    {
        // The choices member exists only on the choice class, hence the cast. The comparison
        // covers order as well, because a choice's value is its index: in stepDiv, 1 stands for
        // 1/32.
        auto* choice = dynamic_cast<juce::AudioParameterChoice*>(&param(c.id));
        ASSERT_NE(choice, nullptr) << c.id;
        EXPECT_EQ(choice->choices, c.texts) << c.id;
    }

    // Defaults read as their item text.
    EXPECT_EQ(param("seqMode").getCurrentValueAsText(), "CON LA DAW");
    // Together with the defaults in the range table, these fix entries of the division list: index
    // 1 for grDiv, 5 for dlyDiv and 4 for glLen.
    EXPECT_EQ(param("grDiv").getCurrentValueAsText(), "1/32");
    EXPECT_EQ(param("dlyDiv").getCurrentValueAsText(), "1/16.");
    EXPECT_EQ(param("glLen").getCurrentValueAsText(), "1/16");
    EXPECT_EQ(param("glDiv").getCurrentValueAsText(), "1/8");
}

// Values go through the parameter's range, so steps apply: a level snaps to tenths
// and 0.04 is stored as 0 (the function alone reads 0.04 as "+0.0 dB").
TEST_F(ParameterLayoutTest, ValueTextsThroughTheParameters)
{
    // Many rows sit where the wording switches: -59.9 dB reads -inf, and 999.6 ms still reads 1000
    // ms because the unit is chosen before rounding. Decay is held in seconds, so 0.5 reads 500
    // ms, while glide, attack and grain size are held in milliseconds.
    const struct
    {
        const char* id;
        float value;
        const char* text;
    } cases[] = {
        {"p1_level", -60.0f, "-inf"},    {"p1_level", -59.9f, "-inf"},    {"p1_level", -59.8f, "-59.8 dB"},
        {"p1_level", 0.04f, "0.0 dB"},   {"p1_level", 0.0f, "0.0 dB"},    {"p1_level", 1.5f, "+1.5 dB"},
        {"p1_level", -3.0f, "-3.0 dB"},  {"p2_decay", 10.0f, "TUTTO"},    {"p2_decay", 0.5f, "500 ms"},
        {"p2_decay", 2.0f, "2.00 s"},    {"p3_glide", 999.6f, "1000 ms"}, {"p3_glide", 1000.0f, "1.00 s"},
        {"p3_attack", 200.0f, "200 ms"}, {"p3_ptime", 1000.0f, "1.00 s"}, {"p1_cut", 20000.0f, "20.0 kHz"},
        {"p1_hp", 20.0f, "20 Hz"},       {"p4_pan", 0.004f, "C"},         {"p4_pan", -0.25f, "L25"},
        {"p4_pan", 1.0f, "R100"},        {"p1_tune", 7.0f, "+7.0 st"},    {"p1_tune", -12.0f, "-12.0 st"},
        {"p1_start", 0.25f, "25%"},      {"grStretch", 0.0f, "FERMO"},    {"grStretch", 1.0f, "1.00x"},
        {"grDensity", 24.0f, "24.0 /s"}, {"grSize", 70.0f, "70 ms"},      {"freeBpm", 92.0f, "92.0 BPM"},
        {"tsTime", 0.8f, "0.80 s"},      {"width", 1.5f, "150%"},         {"lfWidth", 0.0f, "0%"},
        {"eqTreble", 0.0f, "0.0 dB"},    {"outLimit", -0.3f, "-0.3 dB"},  {"bendRange", 2.0f, "+2.0 st"},
        {"brkCut", 3000.0f, "3.0 kHz"},  {"lfLo", 200.0f, "200 Hz"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(textFor(c.id, c.value), juce::String(c.text)) << c.id << " at " << c.value;
}

TEST_F(ParameterLayoutTest, CurrentValueTextFollowsTheValue)
{
    auto& level = param("p9_level");
    EXPECT_EQ(level.getCurrentValueAsText(), "-3.0 dB");
    level.setValueNotifyingHost(level.convertTo0to1(-59.9f));
    EXPECT_EQ(level.getCurrentValueAsText(), "-inf");

    auto& decay = param("p9_decay");
    EXPECT_EQ(decay.getCurrentValueAsText(), "TUTTO");
    decay.setValueNotifyingHost(decay.convertTo0to1(0.5f));
    EXPECT_EQ(decay.getCurrentValueAsText(), "500 ms");

    auto& count = param("genCount");
    EXPECT_EQ(count.getCurrentValueAsText(), "3");
    // Requests outside the range are clamped in the conversion: 12 ends at the maximum of 8 and,
    // below, 0 at the minimum of 1.
    count.setValueNotifyingHost(count.convertTo0to1(12.0f));
    EXPECT_EQ(count.getCurrentValueAsText(), "8");
    count.setValueNotifyingHost(count.convertTo0to1(0.0f));
    EXPECT_EQ(count.getCurrentValueAsText(), "1");

    auto& keys = param("keysPad");
    EXPECT_EQ(keys.getCurrentValueAsText(), "16");
}

TEST_F(ParameterLayoutTest, TypedTextIsParsedAsAPlainNumber)
{
    auto& tune = param("p1_tune");
    // getValueForText returns 0..1, not the typed number. With tune running from -24 to 24, 7.5
    // becomes 31.5 / 48 = 0.65625 and converts back to 7.5.
    EXPECT_NEAR(tune.convertFrom0to1(tune.getValueForText("7.5")), 7.5f, 1.0e-4f);
}
} // namespace
