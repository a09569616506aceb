#include "processor/interchange/kits/SfzTokens.h"
#include "processor/samples/RegularFile.h"
#include "processor/state/Utf8Text.h"
#include <algorithm>
#include <cstring>
#include <map>
#include <string>

namespace zarvo
{

namespace
{
struct Reader
{
    juce::File folder;
    SfzText out;
    std::map<juce::String, juce::String> defines;
    juce::StringArray open; // files being read, innermost last
    juce::int64 totalBytes = 0;
    int includes = 0;

    juce::String substitute(const juce::String& line) const
    {
        if (defines.empty() || !line.containsChar('$'))
            return line;
        std::vector<const std::pair<const juce::String, juce::String>*> byLength;
        for (const auto& d : defines)
            byLength.push_back(&d);
        std::stable_sort(byLength.begin(), byLength.end(),
                         [](auto* a, auto* b) { return a->first.length() > b->first.length(); });
        auto result = line;
        for (const auto* d : byLength)
            result = result.replace(d->first, d->second);
        return result;
    }

    // Comments out, line breaks kept; works on the UTF-8 bytes, as both
    // comment forms are plain ASCII.
    static juce::String stripComments(const juce::String& text)
    {
        const std::string in = text.toStdString();
        std::string out;
        out.reserve(in.size());
        bool block = false;
        for (std::size_t i = 0; i < in.size(); ++i)
        {
            const char c = in[i];
            const char next = i + 1 < in.size() ? in[i + 1] : '\0';
            if (block)
            {
                if (c == '*' && next == '/')
                {
                    block = false;
                    ++i;
                }
                else if (c == '\n')
                    out += '\n';
                continue;
            }
            if (c == '/' && next == '*')
            {
                block = true;
                ++i;
                continue;
            }
            if (c == '/' && next == '/')
            {
                while (i + 1 < in.size() && in[i + 1] != '\n')
                    ++i;
                continue;
            }
            out += c;
        }
        return juce::String::fromUTF8(out.data(), static_cast<int>(out.size()));
    }

    bool full() const { return static_cast<int>(out.tokens.size()) >= maxSfzTokens; }

    void addOpcode(const juce::String& name, const juce::String& value)
    {
        if (!full())
            out.tokens.push_back({false, name.toLowerCase(), value.trim()});
    }

    // Opcodes of one line: "name=value", a value running up to the next
    // "name=" (sample names may hold spaces).
    void readOpcodes(const juce::String& text)
    {
        int pos = 0;
        const int n = text.length();
        while (pos < n)
        {
            const int eq = text.indexOfChar(pos, '=');
            if (eq < 0)
                return;
            const auto name = text.substring(pos, eq).trim();
            // Next opcode: whitespace, a name of word characters, '='.
            int valueEnd = n, nextStart = n;
            for (int i = eq + 1; i < n; ++i)
            {
                if (!juce::CharacterFunctions::isWhitespace(text[i]))
                    continue;
                int j = i;
                while (j < n && juce::CharacterFunctions::isWhitespace(text[j]))
                    ++j;
                int k = j;
                while (k < n && (juce::CharacterFunctions::isLetterOrDigit(text[k]) || text[k] == '_'))
                    ++k;
                if (k > j && k < n && text[k] == '=')
                {
                    valueEnd = i;
                    nextStart = j;
                    break;
                }
            }
            if (name.isNotEmpty() && !name.containsAnyOf(" \t"))
                addOpcode(name, text.substring(eq + 1, valueEnd));
            pos = nextStart;
        }
    }

    void readLine(const juce::String& rawLine)
    {
        const auto line = rawLine.trim();
        if (line.startsWith("#define"))
        {
            juce::StringArray parts;
            parts.addTokens(line.substring(7).trim(), " \t", "");
            parts.removeEmptyStrings();
            if (parts.size() >= 2 && parts[0].startsWithChar('$'))
                defines[parts[0]] = parts[1];
            return;
        }
        if (line.startsWith("#include"))
        {
            include(line.substring(8).trim().unquoted());
            return;
        }
        auto text = substitute(line);
        // Headers and opcodes may share a line: "<region> sample=a.wav <region> ...".
        while (text.isNotEmpty() && !full())
        {
            const int lt = text.indexOfChar('<');
            readOpcodes(lt < 0 ? text : text.substring(0, lt));
            if (lt < 0)
                break;
            const int gt = text.indexOfChar(lt, '>');
            if (gt < 0)
                break;
            out.tokens.push_back({true, text.substring(lt + 1, gt).trim().toLowerCase(), {}});
            text = text.substring(gt + 1);
        }
    }

    void readText(const juce::String& text)
    {
        juce::StringArray lines;
        lines.addLines(stripComments(text));
        for (const auto& line : lines)
        {
            if (full())
                return;
            readLine(line);
        }
    }

    void include(const juce::String& reference)
    {
        const auto relative = reference.replaceCharacter('\\', '/');
        const auto file = folder.getChildFile(relative);
        if (relative.isEmpty() || relative.startsWithChar('/') || !file.isAChildOf(folder))
        {
            out.skipped.add(reference + " (fuori dalla cartella del kit)");
            return;
        }
        if (open.contains(file.getFullPathName()))
        {
            out.skipped.add(reference + " (incluso in se stesso)");
            return;
        }
        if (open.size() >= maxSfzIncludeDepth || ++includes > maxSfzIncludes)
        {
            out.skipped.add(reference + " (troppe inclusioni)");
            return;
        }
        if (!isRegularFile(file))
        {
            out.skipped.add(reference + " (mancante)");
            return;
        }
        readFile(file);
    }

    // A file's text: UTF-8 when its bytes are well formed, else read as Latin-1, as SFZ
    // files saved by older Windows tools are.
    static juce::String textOf(const juce::MemoryBlock& bytes)
    {
        const auto* data = static_cast<const char*>(bytes.getData());
        auto size = bytes.getSize();
        if (size >= 3 && std::memcmp(data, "\xEF\xBB\xBF", 3) == 0)
        {
            data += 3;
            size -= 3;
        }
        if (isWellFormedUtf8(data, size))
            return juce::String::fromUTF8(data, static_cast<int>(size));
        std::string utf8;
        utf8.reserve(size * 2);
        for (std::size_t i = 0; i < size; ++i)
        {
            const auto byte = static_cast<unsigned char>(data[i]);
            if (byte == 0)
                utf8 += ' ';
            else if (byte < 0x80)
                utf8 += static_cast<char>(byte);
            else
            {
                utf8 += static_cast<char>(0xC0 | (byte >> 6));
                utf8 += static_cast<char>(0x80 | (byte & 0x3F));
            }
        }
        return juce::String::fromUTF8(utf8.data(), static_cast<int>(utf8.size()));
    }

    void readFile(const juce::File& file)
    {
        const auto size = file.getSize();
        if (size > maxSfzFileBytes || totalBytes + size > maxSfzTotalBytes)
        {
            out.skipped.add(file.getFileName() + " (troppo grande)");
            return;
        }
        totalBytes += size;
        juce::MemoryBlock bytes;
        if (!file.loadFileAsData(bytes))
        {
            out.skipped.add(file.getFileName() + " (illeggibile)");
            return;
        }
        open.add(file.getFullPathName());
        readText(textOf(bytes));
        open.removeString(file.getFullPathName());
    }
};
} // namespace

SfzText readSfzTokens(const juce::File& file)
{
    Reader reader;
    reader.folder = file.getParentDirectory();
    if (!isRegularFile(file))
    {
        reader.out.problem = "file mancante";
        return reader.out;
    }
    if (file.getSize() > maxSfzFileBytes)
    {
        reader.out.problem = "file troppo grande";
        return reader.out;
    }
    reader.readFile(file);
    return reader.out;
}

SfzText tokenizeSfz(const juce::String& text, const juce::File& folder)
{
    Reader reader;
    reader.folder = folder;
    reader.readText(text);
    return reader.out;
}

} // namespace zarvo
