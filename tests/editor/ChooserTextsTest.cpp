/*
 * Checks that the framework's file chooser shows Italian texts while an editor exists, and that
 * the translations, which are global to the process, are gone once the last editor has closed. The
 * inner scope sets the editors' lifetime, so the checks before and after it see the untranslated
 * state.
 */
#include "editor/EditorRig.h"
#include "samples/AudioFixtures.h"
#include <gtest/gtest.h>

using namespace editor_rig;

namespace
{
// The texts of every button and label under c.
void collectTexts(juce::Component& c, juce::StringArray& texts)
{
    // Walks the whole component tree, since the dialog nests its buttons and labels at several
    // depths.
    if (auto* b = dynamic_cast<juce::Button*>(&c))
        texts.add(b->getButtonText());
    if (auto* l = dynamic_cast<juce::Label*>(&c))
        texts.add(l->getText());
    for (auto* child : c.getChildren())
        collectTexts(*child, texts);
}
} // namespace

TEST(ChooserTexts, TheFrameworksChooserSpeaksItalianWhileAnEditorIsOpen)
{
    ASSERT_EQ(TRANS("Cancel"), "Cancel") << "no translations before an editor opens";
    {
        EditorRig rig;
        const sampletest::TempFolder folder;
        folder.file("kick.wav").replaceWithText("x");
        // The dialog box keeps using this browser component, so it is declared first and outlives
        // the box.
        juce::FileBrowserComponent browser(juce::FileBrowserComponent::openMode |
                                               juce::FileBrowserComponent::canSelectFiles,
                                           folder.file("kick.wav").getParentDirectory(), nullptr, nullptr);
        // Inside the editor, as the editor's choosers open: no window of its own.
        juce::FileChooserDialogBox box("Break", {}, browser, false, juce::Colours::black, rig.editor.get());
        EXPECT_FALSE(box.isOnDesktop());

        juce::StringArray texts;
        collectTexts(box, texts);
        // The lookup compares whole entries, not parts of them.
        for (const char* english : {"Cancel", "Open", "file:", "New Folder"})
            EXPECT_FALSE(texts.contains(english)) << english << " in " << texts.joinIntoString(" | ");
        for (const char* italian : {"Annulla", "Apri", "nome:"})
            EXPECT_TRUE(texts.contains(italian)) << italian << " in " << texts.joinIntoString(" | ");

        EditorRig second; // a second editor shares the translations
        EXPECT_EQ(TRANS("Save"), "Salva");
    }
    EXPECT_EQ(TRANS("Cancel"), "Cancel") << "the last editor to close takes its translations away";
}
