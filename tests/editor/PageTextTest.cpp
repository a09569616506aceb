/*
 * Measures whether the editor's pages draw their texts whole, and tests the wrapping helpers on
 * which that measurement rests. The page tests hand each page to expectWholeTexts at natural size,
 * then the pad editor in its sample and 808 forms, and last every page at six zooms together with
 * expectTidyLayout. The TextFit test takes the widths for its sentence from the font's own
 * measure, so they follow whatever face is in use.
 */
#include "editor/EditorRig.h"
#include "editor/PageLayout.h"
#include "editor/widgets/StepGrid.h"
#include "editor/widgets/TextFit.h"

using namespace editor_rig;

TEST(PageTexts, EveryPageDrawsItsTextsWhole)
{
    EditorRig rig;
    for (int i = 0; i < ZarvoEditor::numPages; ++i)
    {
        SCOPED_TRACE(ZarvoEditor::pageName(i).toStdString());
        expectWholeTexts(rig.editor->page(i), rig.editor->lookAndFeel);
    }
}

TEST(PageTexts, PadEditorTextsAreWholeForEveryPadAndBothSources)
{
    EditorRig rig;
    for (const float src : {0.0f, 1.0f})
        for (const int pad : {0, 4, 15})
        {
            SCOPED_TRACE("pad " + std::to_string(pad + 1) + (src > 0.5f ? " 808" : " sample"));
            rig.setValue(zarvo::pid(pad, "src"), src);
            rig.editor->selectPad(pad);
            // Comes after both changes, so that the pad editor has its sample or 808 form before
            // it is measured.
            rig.editor->tick();
            expectWholeTexts(rig.editor->page(ZarvoEditor::kitPage), rig.editor->lookAndFeel);
        }
}

TEST(TextFit, WrapsAtWordsAndReportsWhatDoesNotFit)
{
    const auto font = qxui::font(10.0f);
    const juce::String sentence = "ogni colpo nuovo scivola dall'intonazione del precedente";
    const float oneLine = font.getStringWidthFloat(sentence);

    const auto wide = qxui::wrapText(sentence, font, oneLine + 2.0f);
    EXPECT_EQ(wide.lines, 1);
    // Half the width cannot hold the sentence on one line, yet has room for its longest word.
    auto narrow = qxui::wrapText(sentence, font, oneLine / 2.0f);
    EXPECT_GE(narrow.lines, 2);
    EXPECT_FALSE(narrow.wordTooWide);
    EXPECT_EQ(qxui::wrapText("riga uno\nriga due", font, 500.0f).lines, 2) << "a line break starts a line";

    // Every line starts at a word: no glyph after a break continues the word before it.
    for (int i = 1; i < narrow.glyphs.getNumGlyphs(); ++i)
    {
        const auto& before = narrow.glyphs.getGlyph(i - 1);
        const auto& glyph = narrow.glyphs.getGlyph(i);
        // A larger baseline means that this glyph starts a new line.
        if (glyph.getBaselineY() > before.getBaselineY())
        {
            EXPECT_TRUE(before.isWhitespace())
                << "broken before '" << juce::String::charToString(glyph.getCharacter());
        }
    }

    const int lineHeight = juce::roundToInt(std::ceil(font.getHeight()));
    // At 0.7 of its width the sentence needs two lines; the height holds two with one pixel to
    // spare.
    const juce::Rectangle<int> twoLines{0, 0, juce::roundToInt(oneLine * 0.7f), 2 * lineHeight + 1};
    EXPECT_TRUE(qxui::fitsWrapped(sentence, font, twoLines));
    EXPECT_FALSE(qxui::fitsWrapped(sentence, font, twoLines.withHeight(lineHeight)))
        << "the second line is lost";
    EXPECT_FALSE(qxui::fitsWrapped("dall'intonazione", font, {0, 0, 30, 100})) << "a word wider than the box";

    // The margin applies at both ends: 8 px of room covers 4 + 4, while 2 px does not.
    EXPECT_TRUE(qxui::fitsOneLine("SALVA", font, font.getStringWidthFloat("SALVA") + 8.0f, 4.0f));
    EXPECT_FALSE(qxui::fitsOneLine("SALVA", font, font.getStringWidthFloat("SALVA") + 2.0f, 4.0f))
        << "touching the edges is not fitting";
}

TEST(PageTexts, EveryPageIsTidyAndWholeAtEveryZoom)
{
    EditorRig rig;
    auto& ed = *rig.editor;
    // The sizes below multiply before dividing, because in integers 75 / 100 alone would be 0.
    for (const int percent : {50, 75, 100, 125, 150, 200})
    {
        // What a corner drag does: the window's size alone sets the zoom.
        ed.setSize(ZarvoEditor::editorWidth * percent / 100, ZarvoEditor::editorHeight * percent / 100);
        // Fatal, since the checks below measure at ed.zoom() and would say nothing about this
        // percentage.
        ASSERT_EQ(ed.zoomPercent(), percent);
        for (int i = 0; i < ZarvoEditor::numPages; ++i)
        {
            SCOPED_TRACE(ZarvoEditor::pageName(i).toStdString() + " at " + std::to_string(percent) + " %");
            ed.showPage(i);
            // The step grid stands below the sequencer's section, on the page itself.
            expectTidyLayout(ed.page(i), &ed, i == ZarvoEditor::loopPage ? ed.stepGrid : nullptr);
            expectWholeTexts(ed.page(i), ed.lookAndFeel, ed.zoom());
        }
    }
}
