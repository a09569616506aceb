#pragma once
#include "processor/state/XmlGuard.h"
#include <juce_data_structures/juce_data_structures.h>

namespace zarvo
{

// The checks a state or a kit passes before anything of it is applied. Each
// returns why it cannot be (Italian, for the status line), or an empty string.
// They refuse text that is not well-formed UTF-8 anywhere in the tree (XML
// character references can put any code point into a parsed attribute), and
// fields holding characters or lengths their readers never take; values in
// range or not, unknown IDs and pads are left to the readers, which clamp or
// skip them.

// The whole tree of a state or a kit: its parameters, its MIDI map and program
// and its EXTRA child (see extraProblem).
juce::String stateTreeProblem(const juce::ValueTree& tree);

// What is not a parameter: pad file lists, patterns, break, library, selection,
// kit name.
juce::String extraProblem(const juce::ValueTree& extra);

// A parsed state or kit document as a tree that passed stateTreeProblem, or
// why there is none: the parser's reason, notOurs for a root of another type
// than rootType, or the tree's own problem.
struct CheckedTree
{
    juce::ValueTree tree;
    juce::String problem;
};
CheckedTree checkedStateTree(const GuardedXml& parsed, const juce::Identifier& rootType,
                             const juce::String& notOurs);

} // namespace zarvo
