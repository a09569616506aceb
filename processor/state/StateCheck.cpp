/*
 * Validates a parsed state or kit tree and reports the first problem found, with an empty string
 * meaning none. checkedStateTree builds the ValueTree and runs stateTreeProblem on it, which hands
 * PARAM children to parameterProblem and EXTRA children to extraProblem; that one passes PAD
 * children on to padProblem. The trees are only read, and calls share nothing but constants.
 */
#include "processor/state/StateCheck.h"
#include "processor/engine/Engine.h"
#include "processor/state/FieldText.h"
#include "processor/state/Paths.h"
#include "processor/state/PatternText.h"
#include "processor/state/Utf8Text.h"

namespace zarvo
{

namespace
{
// The names a state is written with; see PluginState.cpp and KitFiles.cpp.
const juce::Identifier extraTag{"EXTRA"}, padTag{"PAD"}, paramTag{"PARAM"};
const juce::Identifier midimapProp{"midimap"}, programProp{"program"}, presetNameProp{"presetName"};
const juce::Identifier idAttr{"id"}, valueAttr{"value"};
const juce::Identifier indexAttr{"i"}, mainAttr{"a"}, layer2Attr{"b"};
const juce::Identifier patternsAttr{"patterns"}, breakAttr{"break"}, libraryAttr{"library"}, selAttr{"sel"};
const juce::Identifier kitNameAttr{"kitName"};

// Kit names are typed by the user and shown in one line.
constexpr std::size_t maxNameBytes = 1024;

juce::String badField(const juce::Identifier& name)
{
    return "campo \"" + name.toString() + "\" non valido";
}

// A kit name, where the tree has one.
juce::String nameProblem(const juce::ValueTree& tree, const juce::Identifier& name)
{
    return tree.hasProperty(name) && !isSingleLineText(tree.getProperty(name).toString(), maxNameBytes)
               ? badField(name)
               : juce::String();
}

// Every type, property name and property text of the tree is well-formed UTF-8.
bool isWellFormedTree(const juce::ValueTree& tree)
{
    if (!isWellFormedText(tree.getType().toString()))
        return false;
    for (int i = 0; i < tree.getNumProperties(); ++i)
    {
        const auto name = tree.getPropertyName(i);
        if (!isWellFormedText(name.toString()) || !isWellFormedText(tree.getProperty(name).toString()))
            return false;
    }
    // Recurses once per level, so the depth must be bounded beforehand; parseGuardedXml refuses
    // documents nested deeper than maxDocumentDepth.
    for (const auto& child : tree)
        if (!isWellFormedTree(child))
            return false;
    return true;
}

// A path, or nothing.
bool isPathField(const juce::String& text)
{
    return text.isEmpty() || isPlausiblePath(text);
}

// Paths, one a line; blank lines are skipped by the reader.
bool isPathListField(const juce::String& text)
{
    juce::StringArray lines;
    lines.addLines(text);
    // Trimming serves only to spot blank lines; the path check sees the line with its outer spaces
    // still on.
    for (const auto& line : lines)
        if (line.trim().isNotEmpty() && !isPlausiblePath(line))
            return false;
    return true;
}

// An absent property passes, but one that is present and empty still has to satisfy isIntegerText.
juce::String integerProblem(const juce::ValueTree& tree, const juce::Identifier& name)
{
    return tree.hasProperty(name) && !isIntegerText(tree.getProperty(name).toString()) ? badField(name)
                                                                                       : juce::String();
}

juce::String padProblem(const juce::ValueTree& pad)
{
    if (auto problem = integerProblem(pad, indexAttr); problem.isNotEmpty())
        return problem;
    // An absent list reads as empty text, which has no line to refuse, so a pad may lack either
    // one.
    for (const auto& name : {mainAttr, layer2Attr})
        if (!isPathListField(pad.getProperty(name).toString()))
            return badField(name);
    return {};
}

juce::String parameterProblem(const juce::ValueTree& param)
{
    // There is no hasProperty test here, so a missing id is judged as empty text, whereas a
    // missing value is accepted below.
    if (!isIdentifierText(param.getProperty(idAttr).toString()))
        return badField(idAttr);
    // The id is quoted in the message only after passing its own check. If the id is "gain" and
    // its value is refused, the result reads: campo "value" non valido (gain).
    if (param.hasProperty(valueAttr) && !isFiniteNumberText(param.getProperty(valueAttr).toString()))
        return badField(valueAttr) + " (" + param.getProperty(idAttr).toString() + ")";
    return {};
}
} // namespace

juce::String extraProblem(const juce::ValueTree& extra)
{
    // Must stay first: the later checks walk the text as characters (addLines, trim), which relies
    // on well-formed sequences. Coming from stateTreeProblem the subtree has already passed this,
    // but the function can also be called on its own.
    if (!isWellFormedTree(extra))
        return "testo non UTF-8";
    // The pattern count serves as the line limit, one line for each pattern.
    if (!isPatternText(extra.getProperty(patternsAttr).toString(), zv::numPatterns))
        return badField(patternsAttr);
    for (const auto& name : {breakAttr, libraryAttr})
        if (!isPathField(extra.getProperty(name).toString()))
            return badField(name);
    if (auto problem = integerProblem(extra, selAttr); problem.isNotEmpty())
        return problem;
    if (auto problem = nameProblem(extra, kitNameAttr); problem.isNotEmpty())
        return problem;
    for (const auto& child : extra)
        if (child.hasType(padTag))
            if (auto problem = padProblem(child); problem.isNotEmpty())
                return problem;
    return {};
}

juce::String stateTreeProblem(const juce::ValueTree& tree)
{
    if (!isWellFormedTree(tree))
        return "testo non UTF-8";
    if (!isMidimapText(tree.getProperty(midimapProp).toString()))
        return badField(midimapProp);
    if (auto problem = integerProblem(tree, programProp); problem.isNotEmpty())
        return problem;
    if (auto problem = nameProblem(tree, presetNameProp); problem.isNotEmpty())
        return problem;
    for (const auto& child : tree)
    {
        // A child of any other type yields an empty problem, so beyond the UTF-8 check its content
        // is accepted as it is.
        auto problem = child.hasType(paramTag)   ? parameterProblem(child)
                       : child.hasType(extraTag) ? extraProblem(child)
                                                 : juce::String();
        if (problem.isNotEmpty())
            return problem;
    }
    return {};
}

CheckedTree checkedStateTree(const GuardedXml& parsed, const juce::Identifier& rootType,
                             const juce::String& notOurs)
{
    if (parsed.xml == nullptr)
        return {{}, parsed.problem};
    // Letter case is ignored for the root only; hasType matches the child tags exactly.
    if (!parsed.xml->getTagName().equalsIgnoreCase(rootType.toString()))
        return {{}, notOurs};
    auto tree = juce::ValueTree::fromXml(*parsed.xml);
    if (!tree.isValid())
        return {{}, "XML non leggibile"};
    if (auto problem = stateTreeProblem(tree); problem.isNotEmpty())
        return {{}, problem};
    // The one return that carries a valid tree; the refusals above all leave it invalid, so
    // tree.isValid() tells success from failure.
    return {tree, {}};
}

} // namespace zarvo
