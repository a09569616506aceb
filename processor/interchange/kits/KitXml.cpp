#include "processor/interchange/kits/KitXml.h"
#include "processor/samples/RegularFile.h"
#include "processor/state/XmlGuard.h"
#include <cmath>

namespace zarvo
{

std::unique_ptr<juce::XmlElement> readKitXml(const juce::File& file, juce::String& problem)
{
    if (!isRegularFile(file))
    {
        problem = "file mancante: " + file.getFileName();
        return nullptr;
    }
    if (file.getSize() > maxKitXmlBytes)
    {
        problem = "file troppo grande: " + file.getFileName();
        return nullptr;
    }
    juce::MemoryBlock data;
    if (!file.loadFileAsData(data))
    {
        problem = "file illeggibile: " + file.getFileName();
        return nullptr;
    }
    const auto* text = static_cast<const char*>(data.getData());
    auto size = data.getSize();
    if (size >= 3 && std::memcmp(text, "\xEF\xBB\xBF", 3) == 0)
    {
        text += 3;
        size -= 3;
    }
    const auto raw = rawXmlProblem(text, size, static_cast<std::size_t>(maxKitXmlBytes));
    if (raw.isNotEmpty())
    {
        problem = raw + " in " + file.getFileName();
        return nullptr;
    }
    juce::XmlDocument document(juce::String::fromUTF8(text, static_cast<int>(size)));
    auto xml = document.getDocumentElement();
    if (xml == nullptr)
        problem = "XML non leggibile in " + file.getFileName();
    return xml;
}

juce::String childText(const juce::XmlElement& parent, const char* tag, const juce::String& fallback)
{
    for (const auto* child : parent.getChildIterator())
        if (child->getTagName().equalsIgnoreCase(tag))
            return child->getAllSubText().trim();
    return fallback;
}

double childNumber(const juce::XmlElement& parent, const char* tag, double fallback)
{
    const auto text = childText(parent, tag);
    if (text.isEmpty())
        return fallback;
    const double v = text.getDoubleValue();
    return std::isfinite(v) ? v : fallback;
}

} // namespace zarvo
