#pragma once
#include <cstdint>
#include <limits>

namespace zv
{

struct Sample;

inline constexpr int numPads = 16;
inline constexpr int previewPad = 16;
inline constexpr int breakPad = 17;

// One pad's sound controls in engine units, refreshed at the start of each block.
struct PadParams
{
    int source = 0; // 0 sample, 1 the synthetic 808
    float tune = 0.0f;
    float gain = 1.0f;
    float pan = 0.0f;
    float attack = 0.0f; // seconds
    float decay = 10.0f; // seconds
    float start = 0.0f;
    bool reverse = false;
    bool oneShot = true;
    bool toLofi = true;
    bool mute = false;
    float pitchEnv = 0.0f;
    float pitchEnvTime = 0.06f; // seconds
    float glide = 0.0f;         // seconds
    float cutoff = 20000.0f;
    float resonance = 0.1f;
    float highPass = 20.0f;
    int choke = 0;
    float dist = 0.0f;
    float reverb = 0.0f;
    float delay = 0.0f;
    float velSens = 0.7f;
    float gran = 0.0f;
    float layer2 = 0.7f;
    float gen = 0.0f;
    int velMode = 0; // 0 layers by velocity, 1 random layer
};

// The global values the engine reads, refreshed at the start of each block.
struct EngineParams
{
    float grainSize = 0.07f; // seconds
    float grainDensity = 24.0f;
    float grainSpray = 0.15f;
    float grainPitch = 0.0f;
    float grainReverse = 0.2f;
    float grainStretch = 1.0f;
    float grainStereo = 0.5f;
    bool grainSync = false;
    int grainDivision = 1;
    bool repeatOn = false;
    int repeatDivision = 7;
    float repeatChance = 0.6f;
    int repeatCount = 3;
    float repeatDecay = 0.6f;
    float repeatPitchChance = 0.3f;
    float repeatReverseChance = 0.25f;
    float repeatSpread = 0.5f;
    int repeatScale = 0;
    int reverseDivision = 7;
    int sequencerMode = 1;
    int pattern = 0;
    int stepDivision = 0;
    float swing = 0.0f;
    float humanize = 0.0f;
    int breakMode = 0;
    int breakBars = 0;
    float breakGain = 1.0f;
    float breakPitch = 0.0f;
    float breakShuffle = 0.0f;
    float breakReverse = 0.0f;
    float breakStutter = 0.0f;
    float breakCutoff = 20000.0f;
    float breakDist = 0.0f;
    float breakReverb = 0.0f;
    float breakDelay = 0.0f;
    bool breakToLofi = true;
    int chromaticPad = 15;
    float pitchBend = 0.0f; // semitones, written by the MIDI loop
};

// What a queued entry does when its time comes.
enum class TriggerKind : std::uint8_t
{
    start,       // a pad strike or a break slice
    noteRelease, // releases the voices of a chromatic note
    silence      // releases every voice and drops every scheduled start
};

// A time-stamped sound start, or a release that must land on its sample.
struct Trigger
{
    std::int64_t time = 0; // engine clock
    TriggerKind kind = TriggerKind::start;
    // Asked for by a player (a MIDI note, a click on a pad) rather than
    // scheduled or derived from another trigger; a silence keeps these.
    bool live = false;
    int pad = 0; // 0..15 pads, 17 a break slice
    float velocity = 1.0f;
    int pitch = 0;
    bool reverse = false;
    double reverseLength = 0.0; // samples
    bool repeat = false;
    int note = -1;
    int slice = -1;
    int sliceLength = 0;
    bool sliceReverse = false;
    int sliceStart = 0;
    float pan = 0.0f;
    // A reversed trigger whose sample is shorter than its lead comes back at
    // the later start, holding the samples chosen the first time, valid while
    // the pad's sets are still those of that generation.
    bool lateStart = false;
    const Sample* heldMain = nullptr;
    const Sample* heldSecond = nullptr;
    std::uint32_t heldGeneration = 0;
};

struct StereoState
{
    float s1[2]{};
    float s2[2]{};
};

// One short windowed read of a voice's sample.
struct Grain
{
    bool active = false;
    double position = 0.0; // frames of the voice's sample: where it starts, then where it reads
    double rate = 1.0;     // frames per output sample
    int length = 0;        // samples
    int age = 0;           // samples since its start
    float panLeft = 1.0f;
    float panRight = 1.0f;
    bool reverse = false;
};

inline constexpr int grainsPerVoice = 10;

// What the renderer works out from a voice's attack, decay, pitch and the
// sample rate, kept from chunk to chunk; worked out again whenever one of the
// values it was made for changes.
struct VoiceTimes
{
    float attack = -1.0f; // the values the rest was made for; -1 before the first chunk
    float decay = -1.0f;
    double sampleRate = 0.0;
    double decayStep = 1.0;       // decay over one sample
    double decayOverUpdate = 1.0; // over one pitch update of a sample voice
    double decayOverChunk = 1.0;  // over a whole render chunk
    std::int64_t attackEnd = 0;   // first age no longer in the attack
    std::int64_t decayFrom = 0;   // first age past the attack
    std::int64_t clickEnd = 0;    // first age past the 808's click
    float semitones = 0.0f;       // the last transposition turned into a rate factor, and that factor
    double ratio = 1.0;
};

inline constexpr std::int64_t unlimitedLength = std::numeric_limits<std::int64_t>::max();

struct Voice
{
    bool active = false;
    bool releasing = false;
    bool reverse = false;
    int pad = 0;
    int note = -1;
    const Sample* sample = nullptr;
    const Sample* sample2 = nullptr;
    float layer2Gain = 0.0f;
    double position = 0.0;
    double position2 = 0.0;
    double end = 0.0;
    double start = 0.0;
    float velocity = 0.0f;
    float gain = 0.0f;
    float panLeft = 1.0f;
    float panRight = 1.0f;
    std::int64_t age = 0;
    std::int64_t maxLength = unlimitedLength;
    float pitch = 0.0f;
    float glideOffset = 0.0f;
    float glideTime = 0.0f;
    float glideElapsed = 0.0f;
    float attack = 0.0003f;
    float decay = 1e9f;
    float releaseLevel = 1.0f;
    float releaseStep = 0.0f;
    double rate = 1.0;
    double baseRate = 1.0;
    int pitchCountdown = 0;
    StereoState lowPass;
    StereoState highPass;
    float lpCoef = 0.0f;
    float lpDamping = 2.0f;
    float hpCoef = 0.0f;
    bool lpOn = false;
    bool hpOn = false;
    float grainAmount = 0.0f;       // 0 direct sound only .. 1 grains only
    double grainReadPosition = 0.0; // frames; where new grains start
    double grainClock = 0.0;        // samples until the next grain is due
    double phase = 0.0;
    float click = 0.0f;
    bool is808 = false;
    float sendDist = 0.0f;
    float sendReverb = 0.0f;
    float sendDelay = 0.0f;
    bool toLofi = true;
    VoiceTimes times;
    // Last: most voices never read them, and the fields above stay in fewer cache lines.
    Grain grains[grainsPerVoice]{};
};

} // namespace zv
