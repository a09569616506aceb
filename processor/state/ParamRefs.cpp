/*
 * Collects the tree's raw value pointers for the 16 pads and for the global parameters. Pads are
 * bound by position, pairing a list of suffixes with a list of fields, while globals are bound by
 * an ID written beside each field. Both functions return their result by value, and the pointers
 * in it are good for as long as the tree exists.
 */
#include "processor/state/ParamRefs.h"
#include "processor/state/ParameterLayout.h"

namespace zarvo
{

namespace
{

// An unknown ID comes back as null. The assertion stops a debug build while the ID is still at
// hand, since read() loads through the pointer without a test.
std::atomic<float>* lookUp(juce::AudioProcessorValueTreeState& tree, const juce::String& id)
{
    auto* p = tree.getRawParameterValue(id);
    jassert(p != nullptr);
    return p;
}

using PadMember = std::atomic<float>* PadParamRefs::*;
using GlobalMember = std::atomic<float>* GlobalParamRefs::*;

} // namespace

std::array<PadParamRefs, 16> bindPadParams(juce::AudioProcessorValueTreeState& tree)
{
    // Same order as the pad parameter template.
    static constexpr PadMember members[] = {
        &PadParamRefs::src,    &PadParamRefs::tune,   &PadParamRefs::level, &PadParamRefs::pan,
        &PadParamRefs::attack, &PadParamRefs::decay,  &PadParamRefs::start, &PadParamRefs::rev,
        &PadParamRefs::oneshot, &PadParamRefs::lofi,  &PadParamRefs::mute,  &PadParamRefs::penv,
        &PadParamRefs::ptime,  &PadParamRefs::glide,  &PadParamRefs::cut,   &PadParamRefs::res,
        &PadParamRefs::hp,     &PadParamRefs::choke,  &PadParamRefs::dist,  &PadParamRefs::rvb,
        &PadParamRefs::dly,    &PadParamRefs::vel,    &PadParamRefs::gran,  &PadParamRefs::layer2,
        &PadParamRefs::gen,    &PadParamRefs::velmode};
    // Compares the counts, not the order. members[2] is level, so padParamSuffixes[2] has to be
    // the suffix for level; a swap in one list would compile and feed one control's values to
    // another.
    static_assert(std::size(members) == numPadParams);

    std::array<PadParamRefs, 16> refs{};
    for (int pad = 0; pad < 16; ++pad)
        for (int i = 0; i < numPadParams; ++i)
            refs[static_cast<size_t>(pad)].*members[i] = lookUp(tree, pid(pad, padParamSuffixes[i]));
    // The conversion caches leave here with known still false, so the first get converts even a
    // raw 0.0f, whose bits equal the initial rawBits.
    return refs;
}

GlobalParamRefs bindGlobalParams(juce::AudioProcessorValueTreeState& tree)
{
    // Rows may stand in any order because each names its own ID. A new global parameter needs a
    // field and a row, or its pointer stays null.
    static const std::pair<const char*, GlobalMember> members[] = {
        {"grSize", &GlobalParamRefs::grSize},         {"grDensity", &GlobalParamRefs::grDensity},
        {"grSync", &GlobalParamRefs::grSync},         {"grDiv", &GlobalParamRefs::grDiv},
        {"grSpray", &GlobalParamRefs::grSpray},       {"grPitch", &GlobalParamRefs::grPitch},
        {"grRev", &GlobalParamRefs::grRev},           {"grStretch", &GlobalParamRefs::grStretch},
        {"grStereo", &GlobalParamRefs::grStereo},     {"genOn", &GlobalParamRefs::genOn},
        {"genDiv", &GlobalParamRefs::genDiv},         {"genProb", &GlobalParamRefs::genProb},
        {"genCount", &GlobalParamRefs::genCount},     {"genDecay", &GlobalParamRefs::genDecay},
        {"genPitch", &GlobalParamRefs::genPitch},     {"genRev", &GlobalParamRefs::genRev},
        {"genSpread", &GlobalParamRefs::genSpread},   {"genScale", &GlobalParamRefs::genScale},
        {"revDiv", &GlobalParamRefs::revDiv},         {"seqMode", &GlobalParamRefs::seqMode},
        {"pattern", &GlobalParamRefs::pattern},       {"stepDiv", &GlobalParamRefs::stepDiv},
        {"swing", &GlobalParamRefs::swing},           {"humanize", &GlobalParamRefs::humanize},
        {"keysPad", &GlobalParamRefs::keysPad},       {"freeBpm", &GlobalParamRefs::freeBpm},
        {"brkMode", &GlobalParamRefs::brkMode},       {"brkBars", &GlobalParamRefs::brkBars},
        {"brkLevel", &GlobalParamRefs::brkLevel},     {"brkPitch", &GlobalParamRefs::brkPitch},
        {"brkRand", &GlobalParamRefs::brkRand},       {"brkRev", &GlobalParamRefs::brkRev},
        {"brkStutter", &GlobalParamRefs::brkStutter}, {"brkCut", &GlobalParamRefs::brkCut},
        {"brkDist", &GlobalParamRefs::brkDist},       {"brkRvb", &GlobalParamRefs::brkRvb},
        {"brkDly", &GlobalParamRefs::brkDly},         {"brkLofi", &GlobalParamRefs::brkLofi},
        {"bendRange", &GlobalParamRefs::bendRange}};

    GlobalParamRefs refs;
    for (const auto& [id, member] : members)
        refs.*member = lookUp(tree, id);
    // The pattern is bound twice: the atomic above gives its current plain value, while the
    // parameter object also knows its range and can tell the host of a change.
    refs.patternParam = tree.getParameter("pattern");
    jassert(refs.patternParam != nullptr);
    return refs;
}

} // namespace zarvo
