/*
 * Groups sample files by what their names have in common. familyKey cuts a name down to the part
 * its takes share, while siblingsOf splits a name at its dashes and searches the file's own folder
 * for names of the same shape. Both judge by the name and never look at the audio inside.
 */
#include "processor/samples/Family.h"
#include "processor/samples/AudioFileFilter.h"

namespace zarvo
{

namespace
{
bool isSeparator(juce::juce_wchar c)
{
    return c == '-' || c == '_' || c == ' ';
}

// Empty pieces are kept, so "A--01" gives three tokens and an empty text gives one; siblingsOf
// compares these counts.
juce::StringArray dashTokens(const juce::String& text)
{
    juce::StringArray tokens;
    int from = 0;
    for (;;)
    {
        const int at = text.indexOfChar(from, '-');
        if (at < 0)
        {
            tokens.add(text.substring(from));
            return tokens;
        }
        tokens.add(text.substring(from, at));
        from = at + 1;
    }
}

bool allDigits(const juce::String& s)
{
    return s.containsOnly("0123456789");
}
} // namespace

juce::String familyKey(const juce::String& name)
{
    auto text = name.trimEnd();
    int digits = 0;
    while (digits < text.length() && juce::CharacterFunctions::isDigit(text[text.length() - 1 - digits]))
        ++digits;
    // A name made only of digits, such as "01", stays whole, since cutting it would leave an empty
    // key.
    if (digits == 0 || digits == text.length())
        return text;

    text = text.dropLastCharacters(digits);
    while (text.isNotEmpty() && isSeparator(text.getLastCharacter()))
        text = text.dropLastCharacters(1);
    return text;
}

juce::Array<juce::File> siblingsOf(const juce::File& file)
{
    juce::Array<juce::File> result;
    const auto tokens = dashTokens(file.getFileNameWithoutExtension());
    const int n = tokens.size();
    const bool patterned = n >= 3 && tokens[n - 2].length() == 1 && allDigits(tokens[n - 1]);

    if (patterned)
    {
        juce::String prefix;
        for (int i = 0; i < n - 2; ++i)
            prefix << tokens[i] << "-";

        for (const auto& candidate :
             file.getParentDirectory().findChildFiles(juce::File::findFiles, false, "*"))
        {
            if (!isAudioFile(candidate) || !candidate.getFileName().startsWithIgnoreCase(prefix))
                continue;
            // The prefix alone also lets longer names through: "Kick-Deep-Low-B-01" starts with
            // "Kick-Deep-", but its five tokens against the four of "Kick-Deep-A-01" rule it out.
            const auto other = dashTokens(candidate.getFileNameWithoutExtension());
            if (other.size() == n && other[n - 2].length() == 1)
                result.add(candidate);
        }
    }

    // Covers both a name without the pattern and a search that matched nothing.
    if (result.isEmpty())
        result.add(file);
    else if (result.size() > 1)
        std::sort(result.begin(), result.end(),
                  [](const juce::File& a, const juce::File& b)
                  { return a.getFullPathName().compareIgnoreCase(b.getFullPathName()) < 0; });
    return result;
}

} // namespace zarvo
