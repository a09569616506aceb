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

bool isNameStart(char c) noexcept
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':';
}

bool isNameCharacter(char c) noexcept
{
    return isNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

bool isSpace(char c) noexcept
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Past an XML name in ASCII (the only names our writers use), or at itself.
std::size_t skipName(const char* text, std::size_t size, std::size_t at) noexcept
{
    if (at >= size || !isNameStart(text[at]))
        return at;
    while (at < size && isNameCharacter(text[at]))
        ++at;
    return at;
}

std::size_t skipSpaces(const char* text, std::size_t size, std::size_t at) noexcept
{
    while (at < size && isSpace(text[at]))
        ++at;
    return at;
}

// Reads the start tag whose name begins at from, in the one shape our writers
// give it: a name, then name="value" or name='value' pairs, then '>' or "/>".
// Returns the index past its end, or size + 1 for anything else: JUCE's
// parser recovers from a broken tag by reading on as if it were content, and a
// scan that guessed differently could miss levels the parser then nests.
std::size_t readStartTag(const char* text, std::size_t size, std::size_t from, bool& selfClosing) noexcept
{
    constexpr auto broken = static_cast<std::size_t>(-1);
    auto at = skipName(text, size, from);
    if (at == from)
        return broken;
    for (;;)
    {
        const auto afterSpace = skipSpaces(text, size, at);
        if (afterSpace >= size)
            return broken;
        if (text[afterSpace] == '>' || startsWith(text, size, afterSpace, "/>"))
        {
            selfClosing = text[afterSpace] == '/';
            return afterSpace + (selfClosing ? 2 : 1);
        }
        const auto nameEnd = skipName(text, size, afterSpace);
        if (afterSpace == at || nameEnd == afterSpace)
            return broken;
        at = skipSpaces(text, size, nameEnd);
        if (at >= size || text[at] != '=')
            return broken;
        at = skipSpaces(text, size, at + 1);
        if (at >= size || (text[at] != '"' && text[at] != '\''))
            return broken;
        const auto* close = static_cast<const char*>(std::memchr(text + at + 1, text[at], size - at - 1));
        if (close == nullptr)
            return broken;
        at = static_cast<std::size_t>(close - text) + 1;
    }
}

// What the scan before parsing finds.
struct Shape
{
    int deepest = 0;          // the deepest nesting of elements
    int elements = 0;         // how many there are
    bool declaration = false; // a document type or CDATA declaration
    bool brokenTag = false;   // a tag of another shape than ours
};

// Counts elements the way JUCE's parser will meet them: a start tag goes one
// level down unless it ends in "/>", a closing tag comes one up; comments and
// processing instructions are skipped as the parser skips them. Stops at the
// first thing past the limits.
Shape documentShape(const char* text, std::size_t size) noexcept
{
    Shape shape;
    int depth = 0;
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
            i = skipPast(text, size, i + 2, ">");
        }
        else if (startsWith(text, size, i, "<!--"))
            i = skipPast(text, size, i + 4, "-->");
        else if (startsWith(text, size, i, "<?"))
            i = skipPast(text, size, i + 2, "?>");
        else if (startsWith(text, size, i, "<!"))
        {
            shape.declaration = true;
            return shape;
        }
        else
        {
            bool selfClosing = false;
            i = readStartTag(text, size, i + 1, selfClosing);
            if (i > size)
            {
                shape.brokenTag = true;
                return shape;
            }
            if (!selfClosing)
                shape.deepest = std::max(shape.deepest, ++depth);
            if (++shape.elements > maxDocumentElements || shape.deepest > maxDocumentDepth)
                return shape;
        }
    }
    return shape;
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
    const auto shape = documentShape(text, size);
    if (shape.declaration)
        return "dichiarazione XML non ammessa";
    if (shape.brokenTag)
        return "XML non leggibile";
    if (shape.deepest > maxDocumentDepth)
        return "annidamento troppo profondo";
    if (shape.elements > maxDocumentElements)
        return "troppi elementi";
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
