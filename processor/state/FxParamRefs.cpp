/*
 * Connects the parameter tree with the effect chain in two steps. bindFxParams searches the tree
 * by ID and keeps pointers to the live values; snapshotFx then loads through those pointers and
 * sorts the values into an FxSettings without another search. Binding must come first, and the
 * tree must outlive the refs, because the pointers lead into its storage.
 */
#include "processor/state/FxParamRefs.h"
#include <cmath>

namespace zarvo
{

namespace
{
using Member = std::atomic<float>* FxParamRefs::*;

// The pointer must not be null. Relaxed order gives no ordering between parameters, so a snapshot
// taken while several of them change can hold old values of some and new values of others.
float v(const std::atomic<float>* p) noexcept
{
    return p->load(std::memory_order_relaxed);
}
// Switches are stored as floats: 1.0 is on, and exactly 0.5 still counts as off.
bool on(const std::atomic<float>* p) noexcept
{
    return v(p) > 0.5f;
}
int index(const std::atomic<float>* p) noexcept
{
    return static_cast<int>(v(p)); // choices are whole numbers; models truncate
}
} // namespace

FxParamRefs bindFxParams(juce::AudioProcessorValueTreeState& tree)
{
    // Member pointers let one loop fill fields of different names. A new effect parameter needs a
    // field in the struct, a row here and a line in snapshotFx; a field without a row stays null
    // and must not be loaded.
    static const std::pair<const char*, Member> members[] = {
        {"distOn", &FxParamRefs::distOn},       {"distModel", &FxParamRefs::distModel},
        {"distDrive", &FxParamRefs::distDrive}, {"distTone", &FxParamRefs::distTone},
        {"distOut", &FxParamRefs::distOut},     {"distMix", &FxParamRefs::distMix},
        {"lfOn", &FxParamRefs::lfOn},           {"lfMix", &FxParamRefs::lfMix},
        {"lfRate", &FxParamRefs::lfRate},       {"lfBits", &FxParamRefs::lfBits},
        {"lfWreck", &FxParamRefs::lfWreck},     {"lfDust", &FxParamRefs::lfDust},
        {"lfVinyl", &FxParamRefs::lfVinyl},     {"lfWarm", &FxParamRefs::lfWarm},
        {"lfDrive", &FxParamRefs::lfDrive},     {"lfWow", &FxParamRefs::lfWow},
        {"lfFlutter", &FxParamRefs::lfFlutter}, {"lfHiss", &FxParamRefs::lfHiss},
        {"lfCrackle", &FxParamRefs::lfCrackle}, {"lfLo", &FxParamRefs::lfLo},
        {"lfHi", &FxParamRefs::lfHi},           {"lfWidth", &FxParamRefs::lfWidth},
        {"compOn", &FxParamRefs::compOn},       {"compModel", &FxParamRefs::compModel},
        {"compAmt", &FxParamRefs::compAmt},     {"compSpeed", &FxParamRefs::compSpeed},
        {"compMix", &FxParamRefs::compMix},     {"revSize", &FxParamRefs::revSize},
        {"revSus", &FxParamRefs::revSus},       {"revDamp", &FxParamRefs::revDamp},
        {"revLevel", &FxParamRefs::revLevel},   {"dlyDiv", &FxParamRefs::dlyDiv},
        {"dlyFb", &FxParamRefs::dlyFb},         {"dlyTone", &FxParamRefs::dlyTone},
        {"dlyPing", &FxParamRefs::dlyPing},     {"dlyLevel", &FxParamRefs::dlyLevel},
        {"eqTreble", &FxParamRefs::eqTreble},   {"eqBass", &FxParamRefs::eqBass},
        {"glOn", &FxParamRefs::glOn},           {"glDiv", &FxParamRefs::glDiv},
        {"glProb", &FxParamRefs::glProb},       {"glLen", &FxParamRefs::glLen},
        {"glRev", &FxParamRefs::glRev},         {"glPitch", &FxParamRefs::glPitch},
        {"glStutter", &FxParamRefs::glStutter}, {"glMix", &FxParamRefs::glMix},
        {"tsOn", &FxParamRefs::tsOn},           {"tsTime", &FxParamRefs::tsTime},
        {"width", &FxParamRefs::width},         {"outLimit", &FxParamRefs::outLimit},
        {"master", &FxParamRefs::master}};

    FxParamRefs refs;
    for (const auto& [id, member] : members)
    {
        refs.*member = tree.getRawParameterValue(id);
        // An unknown ID gives null. The assertion reports it in debug builds here, next to the
        // name, rather than later when v() loads through it.
        jassert(refs.*member != nullptr);
    }
    return refs;
}

FxSettings snapshotFx(const FxParamRefs& r, double tempo, double position, bool running) noexcept
{
    FxSettings s;
    // Brace lists fill by position, so the values must stand in the order in which the settings
    // struct declares its fields.
    s.distortion = {on(r.distOn), index(r.distModel), v(r.distDrive), v(r.distTone), v(r.distOut), v(r.distMix)};

    auto& l = s.lofi;
    l.on = on(r.lfOn);
    l.mix = v(r.lfMix);
    l.rate = v(r.lfRate);
    l.bits = v(r.lfBits);
    l.wreck = v(r.lfWreck);
    l.dust = v(r.lfDust);
    l.vinyl = v(r.lfVinyl);
    l.warm = v(r.lfWarm);
    l.drive = v(r.lfDrive);
    l.wow = v(r.lfWow);
    l.flutter = v(r.lfFlutter);
    l.hiss = v(r.lfHiss);
    l.crackle = v(r.lfCrackle);
    l.lo = v(r.lfLo);
    l.hi = v(r.lfHi);
    l.width = v(r.lfWidth);

    s.compressor = {on(r.compOn), index(r.compModel), v(r.compAmt), v(r.compSpeed), v(r.compMix)};
    s.reverb = {v(r.revSize), v(r.revSus), v(r.revDamp), v(r.revLevel)};

    auto& d = s.delay;
    d.division = index(r.dlyDiv);
    d.feedback = v(r.dlyFb);
    d.tone = v(r.dlyTone);
    d.pingPong = v(r.dlyPing);
    d.levelDb = v(r.dlyLevel);
    // The delay gets the tempo alone, while the glitch stage below also takes the song position
    // and the running flag.
    d.tempo = tempo;

    s.eq = {v(r.eqTreble), v(r.eqBass)};

    auto& g = s.glitch;
    g.on = on(r.glOn);
    g.division = index(r.glDiv);
    g.probability = v(r.glProb);
    g.length = index(r.glLen);
    g.reverse = v(r.glRev);
    g.pitch = v(r.glPitch);
    g.stutter = v(r.glStutter);
    g.mix = v(r.glMix);
    g.tempo = tempo;
    g.positionBeats = position;
    g.running = running;

    s.tapeStop = {on(r.tsOn), v(r.tsTime)};
    // Filled by position as well: master, outLimit, width, which is the reverse of their order in
    // FxParamRefs.
    s.master = {v(r.master), v(r.outLimit), v(r.width)};
    return s;
}

} // namespace zarvo
