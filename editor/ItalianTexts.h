#pragma once
#include <juce_core/juce_core.h>

namespace zarvo
{
// Italian for the texts the framework draws itself: the buttons, labels and
// menus of the file choosers. While at least one holder lives, they are the
// framework's translations, unless someone else installed translations first;
// the last holder to go takes ours away again. Message thread only.
class ItalianTexts
{
public:
    ItalianTexts();
    ~ItalianTexts();

    // The translations, in the framework's "original" = "translated" form.
    static juce::String table();

    JUCE_DECLARE_NON_COPYABLE(ItalianTexts)
};
} // namespace zarvo
