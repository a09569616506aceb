#include "processor/state/XmlGuard.h"
#include "processor/state/Utf8Text.h"
#include <cstring>

namespace zarvo
{

namespace
{
// The frame AudioProcessor::copyXmlToBinary writes: this number, the text's
// length, the text.
constexpr juce::uint32 blobMagic = 0x21324356;
constexpr std::size_t blobHeaderBytes = 8;

bool startsWith(const char* text, std::size_t size, std::size_t at, const char* prefix) noexcept
{
    const auto length = std::strlen(prefix);
    return size - at >= length && std::memcmp(text + at, prefix, length) == 0;
}

// The index just past the next terminator at or after from, or size.
std::size_t skipPast(const char* text, std::size_t size, std::size_t from, const char* terminator) noexcept
{
    const auto length = std::strlen(terminator);
    for (auto i = from; i + length <= size; ++i)
        if (std::memcmp(text + i, terminator, length) == 0)
            return i + length;
    return size;
}

// The index of the '>' that ends the tag opened at from (quoted values may hold
// '>' and "/>"), or size.
std::size_t tagEnd(const char* text, std::size_t size, std::size_t from) noexcept
{
    char quote = 0;
    for (auto i = from; i < size; ++i)
    {
        const char c = text[i];
        if (quote != 0)
        {
            if (c == quote)
                quote = 0;
        }
        else if (c == '"' || c == '\'')
            quote = c;
        else if (c == '>')
            return i;
    }
    return size;
}

// The deepest nesting of elements in the text, counted the way the parser will
// meet them: every '<' that opens a tag goes one level down unless the tag ends
// in "/>", every "</" comes one up. Counting an odd '<' as an element only
// overestimates. Returns -1 for a document type or CDATA declaration.
int nestingDepth(const char* text, std::size_t size, int stopAt) noexcept
{
    int depth = 0, deepest = 0;
    std::size_t i = 0;
    while (i < size)
    {
        if (text[i] != '<')
        {
            ++i;
            continue;
        }
        if (startsWith(text, size, i, "</"))
        {
            depth = std::max(0, depth - 1);
            i += 2;
        }
        else if (startsWith(text, size, i, "<!--"))
            i = skipPast(text, size, i + 4, "-->");
        else if (startsWith(text, size, i, "<?"))
            i = skipPast(text, size, i + 2, "?>");
        else if (startsWith(text, size, i, "<!"))
            return -1;
        else
        {
            const auto end = tagEnd(text, size, i + 1);
            const bool selfClosing = end < size && text[end - 1] == '/';
            if (!selfClosing)
            {
                deepest = std::max(deepest, ++depth);
                if (deepest > stopAt)
                    return deepest;
            }
            i = end + 1;
        }
    }
    return deepest;
}

bool hasTextElements(const juce::XmlElement& element)
{
    for (const auto* child : element.getChildIterator())
        if (child->isTextElement() || hasTextElements(*child))
            return true;
    return false;
}
} // namespace

juce::String rawXmlProblem(const char* text, std::size_t size, std::size_t maxBytes)
{
    if (size > maxBytes)
        return "documento troppo grande";
    if (!isWellFormedUtf8(text, size))
        return "testo non UTF-8";
    const int depth = nestingDepth(text, size, maxDocumentDepth);
    if (depth < 0)
        return "dichiarazione XML non ammessa";
    if (depth > maxDocumentDepth)
        return "annidamento troppo profondo";
    return {};
}

GuardedXml parseGuardedXml(const char* text, std::size_t size, std::size_t maxBytes)
{
    GuardedXml result;
    // A UTF-8 byte order mark, as some editors write, is not part of the text.
    if (startsWith(text, size, 0, "\xEF\xBB\xBF"))
    {
        text += 3;
        size -= 3;
    }
    result.problem = rawXmlProblem(text, size, maxBytes);
    if (result.problem.isNotEmpty())
        return result;

    juce::XmlDocument document(juce::String::fromUTF8(text, static_cast<int>(size)));
    auto xml = document.getDocumentElement();
    if (xml == nullptr)
        result.problem = "XML non leggibile";
    else if (hasTextElements(*xml))
        result.problem = "testo fuori posto nel documento";
    else
        result.xml = std::move(xml);
    return result;
}

GuardedXml xmlFromStateBlob(const void* data, std::size_t size)
{
    GuardedXml result;
    if (data == nullptr || size <= blobHeaderBytes)
    {
        result.problem = "stato vuoto";
        return result;
    }
    const auto* bytes = static_cast<const char*>(data);
    if (juce::ByteOrder::littleEndianInt(bytes) != blobMagic)
    {
        result.problem = "formato sconosciuto";
        return result;
    }
    // The text ends at the stated length, the end of the data or the first NUL,
    // whichever comes first (the writer ends it with one).
    const auto stated = static_cast<std::size_t>(juce::ByteOrder::littleEndianInt(bytes + 4));
    const auto* text = bytes + blobHeaderBytes;
    const auto available = std::min(stated, size - blobHeaderBytes);
    const auto* nul = static_cast<const char*>(std::memchr(text, 0, available));
    const auto length = nul != nullptr ? static_cast<std::size_t>(nul - text) : available;
    if (length == 0)
    {
        result.problem = "stato vuoto";
        return result;
    }
    return parseGuardedXml(text, length);
}

GuardedXml readGuardedXmlFile(const juce::File& file, std::size_t maxBytes)
{
    GuardedXml result;
    const auto size = file.getSize();
    if (size > static_cast<juce::int64>(maxBytes))
    {
        result.problem = "file troppo grande";
        return result;
    }
    juce::FileInputStream in(file);
    if (!in.openedOk())
    {
        result.problem = "file non leggibile";
        return result;
    }
    // The file may have grown since its size was asked: read one byte past the
    // limit and refuse what is still too long.
    juce::MemoryBlock data;
    in.readIntoMemoryBlock(data, static_cast<ssize_t>(maxBytes + 1));
    if (data.getSize() > maxBytes)
    {
        result.problem = "file troppo grande";
        return result;
    }
    return parseGuardedXml(static_cast<const char*>(data.getData()), data.getSize(), maxBytes);
}

} // namespace zarvo
