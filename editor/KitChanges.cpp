#include "editor/PluginEditor.h"

// The kit button's mark for a kit changed since it was loaded or saved: a
// fingerprint of everything a kit file holds (parameters, patterns, the pads'
// and the break's files), compared with the one taken once the kit had settled.

namespace
{
constexpr std::uint64_t fnvOffset = 14695981039346656037ull; // FNV-1a, 64 bits
constexpr std::uint64_t fnvPrime = 1099511628211ull;

struct Fingerprint
{
    std::uint64_t value = fnvOffset;

    void add(const void* data, std::size_t size)
    {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i)
            value = (value ^ bytes[i]) * fnvPrime;
    }
    template <typename T>
    void add(T v)
    {
        add(&v, sizeof(v));
    }
    void add(const juce::String& s) { add(s.toRawUTF8(), s.getNumBytesAsUTF8() + 1); }
};
} // namespace

std::uint64_t ZarvoEditor::kitFingerprint() const
{
    Fingerprint f;
    for (const auto* parameter : proc.getParameters())
        f.add(parameter->getValue());
    for (const auto& pattern : proc.engine.patterns)
    {
        f.add(pattern.length.load());
        for (int row = 0; row < zv::Pattern::numRows; ++row)
        {
            f.add(pattern.isRowMuted(row));
            for (int step = 0; step < zv::Pattern::maxSteps; ++step)
                f.add(pattern.word(row, step));
        }
    }
    for (const auto& slot : proc.padSlots)
        for (const auto& files : slot.files)
            f.add(files.joinIntoString("\n"));
    f.add(proc.breakPath);
    return f.value;
}

void ZarvoEditor::forgetKitChanges()
{
    kitBaselinePending = true;
    if (kitChanged)
    {
        kitChanged = false;
        refreshKitButton();
    }
}

void ZarvoEditor::followKitChanges()
{
    // Another kit came (a host's program change, a restored session): it starts unchanged.
    const auto identity = proc.kitName + "|" + juce::String(proc.currentProgram.load());
    if (identity != seenKitIdentity)
    {
        seenKitIdentity = identity;
        forgetKitChanges();
    }
    if (kitBaselinePending)
    {
        if (proc.anyLoading())
            return;
        kitBaseline = kitFingerprint();
        kitBaselinePending = false;
    }
    const bool changed = kitFingerprint() != kitBaseline;
    if (changed != kitChanged)
    {
        kitChanged = changed;
        refreshKitButton();
    }
}
