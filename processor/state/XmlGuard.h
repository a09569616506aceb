#pragma once
#include <cstddef>
#include <juce_core/juce_core.h>
#include <memory>

namespace zarvo
{

// The largest state, kit or settings document read. A full state holds 32
// layers of at most 128 paths of at most 4 KB (16 MB even then), eight
// patterns of at most 16 KB and about 30 KB of parameters; real ones stay
// well under 1 MB. Anything larger is not ours and is refused unread.
inline constexpr std::size_t maxDocumentBytes = 32u * 1024u * 1024u;

// The deepest element nesting read. States and kits are three levels deep
// (the root, PARAM or EXTRA, PAD); JUCE's parser recurses once per level and
// runs out of stack somewhere past ten thousand, so the scan stops far short.
inline constexpr int maxDocumentDepth = 16;

// The most elements read. A state has one a parameter (about 520) and one a
// pad (16) besides its root and EXTRA; millions of empty elements fit in the
// byte limit and would each become an object twice over.
inline constexpr int maxDocumentElements = 8192;

// The settings file holds one path.
inline constexpr std::size_t maxSettingsBytes = 64u * 1024u;

// A parsed document, or the reason (in Italian, for the status line) why
// there is none.
struct GuardedXml
{
    std::unique_ptr<juce::XmlElement> xml;
    juce::String problem;
};

// Why raw XML text cannot be handed to JUCE's parser (empty when it can): it
// is larger than maxBytes, is not well-formed UTF-8, nests deeper than
// maxDocumentDepth, holds more than maxDocumentElements, has a tag of another
// shape than a name and name="value" pairs, or declares a document type (JUCE
// would expand its entities and read the files it names; none of ours has one).
juce::String rawXmlProblem(const char* text, std::size_t size, std::size_t maxBytes = maxDocumentBytes);

// Checks the raw text, then parses it. A document with text between its
// elements is refused too: ours hold everything in attributes.
GuardedXml parseGuardedXml(const char* text, std::size_t size, std::size_t maxBytes = maxDocumentBytes);

// The XML of a plug-in state blob (AudioProcessor::copyXmlToBinary's frame:
// magic, length, text), checked before it is decoded.
GuardedXml xmlFromStateBlob(const void* data, std::size_t size);

// An XML file, its size checked before it is read.
GuardedXml readGuardedXmlFile(const juce::File& file, std::size_t maxBytes = maxDocumentBytes);

} // namespace zarvo
