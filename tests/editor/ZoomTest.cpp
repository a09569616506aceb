/*
 * Opens whole editors and checks that a zoom percentage reaches the window size, the scaled
 * children, the Zoom sub-menu's tick and the settings file. expectDrawnAt is the common yardstick:
 * it compares size, transforms and hit testing with one percentage. The settings file is shared
 * state that outlives an editor, so the fixture deletes it around tests, and a restart is played
 * by destroying the rig and making another. Further tests change the size by corner drags and by a
 * host scale.
 */
#include "editor/EditorRig.h"
#include "editor/zoom/EditorZoom.h"
#include "processor/library/AppFolder.h"
#include "processor/state/Settings.h"
#include <gtest/gtest.h>

using namespace editor_rig;

namespace
{
struct ZoomFixture : ::testing::Test
{
    void SetUp() override { zarvo::settingsFile().deleteFile(); }
    // gtest builds the fixture, and with it the first editor, before it calls SetUp. The delete
    // here is therefore what keeps one test's zoom out of the next test's first editor.
    void TearDown() override { zarvo::settingsFile().deleteFile(); }

    // The "Zoom" sub-menu's items of a kit menu built now: id and percent.
    static std::vector<std::pair<int, juce::String>> zoomItems(ZarvoEditor& ed, int* ticked = nullptr)
    {
        std::vector<std::pair<int, juce::String>> items;
        const auto menu = ed.buildKitMenu({});
        for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
            if (it.getItem().text == "Zoom" && it.getItem().subMenu != nullptr)
                for (juce::PopupMenu::MenuItemIterator sub(*it.getItem().subMenu); sub.next();)
                {
                    items.emplace_back(sub.getItem().itemID, sub.getItem().text);
                    // Left untouched when no item is ticked, so a caller passes in a value that is
                    // no id, such as -1.
                    if (ticked != nullptr && sub.getItem().isTicked)
                        *ticked = sub.getItem().itemID;
                }
        return items;
    }

    // Every child the editor draws is scaled by the zoom and answers clicks where it shows.
    static void expectDrawnAt(ZarvoEditor& ed, int percent)
    {
        const float z = static_cast<float>(percent) / 100.0f;
        // The design is 1200 by 800, so 125 gives 1500 by 1000.
        EXPECT_EQ(ed.getWidth(), juce::roundToInt(ZarvoEditor::editorWidth * z));
        EXPECT_EQ(ed.getHeight(), juce::roundToInt(ZarvoEditor::editorHeight * z));
        EXPECT_EQ(ed.zoomPercent(), percent);
        for (auto* child : ed.getChildren())
        {
            if (child == &ed.tooltipWindow || dynamic_cast<juce::ResizableCornerComponent*>(child) != nullptr)
                continue;
            EXPECT_TRUE(child->getTransform() == juce::AffineTransform::scale(z))
                << child->getName() << " " << child->getBounds().toString();
        }
        const auto kitPage = ed.getLocalArea(&ed.page(ZarvoEditor::kitPage),
                                             ed.page(ZarvoEditor::kitPage).getLocalBounds().toFloat());
        EXPECT_EQ(kitPage.getBottom(), static_cast<float>(ed.getHeight())) << "the pages reach the bottom";
        EXPECT_EQ(kitPage.getRight(), static_cast<float>(ed.getWidth()));
        for (int i = 0; i < ZarvoEditor::numPages; ++i)
        {
            auto& tab = ed.tabs[static_cast<std::size_t>(i)];
            // The tab's bounds are in design units; windowArea turns them into window pixels, and
            // the component found there has to be the tab itself.
            EXPECT_EQ(ed.getComponentAt(ed.windowArea(tab.getBounds()).getCentre()), &tab)
                << "tab " << ZarvoEditor::pageName(i);
        }
    }

    // Held by pointer so that a test can destroy the editor and open another within one fixture.
    std::unique_ptr<EditorRig> rig = std::make_unique<EditorRig>();
};
} // namespace

TEST_F(ZoomFixture, EveryMenuChoiceSizesTheWindowScalesEveryChildAndIsRemembered)
{
    ZarvoEditor& ed = *rig->editor;
    expectDrawnAt(ed, 100);
    const auto items = zoomItems(ed);
    ASSERT_EQ(items.size(), zarvo::zoomChoices.size());
    for (std::size_t i = 0; i < items.size(); ++i)
    {
        const int percent = zarvo::zoomChoices[i];
        SCOPED_TRACE(percent);
        EXPECT_EQ(items[i].second, juce::String(percent) + " %");
        ed.runKitCommand(items[i].first, {});
        expectDrawnAt(ed, percent);
        EXPECT_EQ(zarvo::readZoomSetting(zarvo::minZoomPercent, zarvo::maxZoomPercent), percent);
        int ticked = -1;
        zoomItems(ed, &ticked);
        EXPECT_EQ(ticked, items[i].first) << "the menu ticks the zoom in use";

        // The header's readings repaint the whole header as the window shows it.
        auto& repaints = recordRepaints(ed);
        ed.tick();
        const juce::Rectangle<int> header{0, 0, ed.getWidth(),
                                          juce::roundToInt(qxui::headerHeight * percent / 100.0)};
        // One repaint must cover the whole scaled header; several that cover it between them do
        // not count.
        EXPECT_TRUE(std::any_of(repaints.areas.begin(), repaints.areas.end(),
                                [&](const auto& a) { return a.contains(header); }))
            << "header " << header.toString();
        ed.setCachedComponentImage(nullptr);
    }
}

TEST_F(ZoomFixture, TheChoiceSurvivesARestartAndABadSettingOpensAtDesignSize)
{
    rig->editor->setZoomPercent(150);
    // Reset first: make_unique runs before the assignment, so without this the old editor would
    // still be open while the new one reads the settings.
    rig.reset();
    rig = std::make_unique<EditorRig>();
    expectDrawnAt(*rig->editor, 150);
    rig->editor->setZoomPercent(75);
    rig.reset();
    rig = std::make_unique<EditorRig>();
    expectDrawnAt(*rig->editor, 75);

    const auto folder = zarvo::appFolder().getFullPathName();
    // In order: no number, too large, too small, negative, a fraction, a foreign root tag, an
    // unclosed tag, and a valid tag followed by 70000 spaces. Whatever the reason, the editor
    // opens at 100.
    const juce::String cases[] = {
        "<QXZARVO zoom=\"abc\"/>",   "<QXZARVO zoom=\"999\"/>",
        "<QXZARVO zoom=\"49\"/>",    "<QXZARVO zoom=\"-100\"/>",
        "<QXZARVO zoom=\"150.5\"/>", "<ALTRO zoom=\"150\"/>",
        "<QXZARVO zoom=\"150\"",     "<QXZARVO zoom=\"150\"/>" + juce::String::repeatedString(" ", 70000),
    };
    for (const auto& text : cases)
    {
        SCOPED_TRACE(text.substring(0, 40));
        rig.reset();
        ASSERT_TRUE(zarvo::settingsFile().replaceWithText(text));
        rig = std::make_unique<EditorRig>();
        expectDrawnAt(*rig->editor, 100);
    }
}

TEST_F(ZoomFixture, LibraryAndZoomShareTheSettingsFile)
{
    const auto lib = zarvo::appFolder().getChildFile("ZoomLibrary");
    ASSERT_TRUE(lib.createDirectory());
    ASSERT_TRUE(zarvo::writeLibraryFolderSetting(lib));
    ASSERT_TRUE(zarvo::writeZoomSetting(125));
    // Writing the library again after the zoom shows that 125 is kept; the zoom write further down
    // does the same for the folder.
    ASSERT_TRUE(zarvo::writeLibraryFolderSetting(lib));
    EXPECT_EQ(zarvo::readZoomSetting(zarvo::minZoomPercent, zarvo::maxZoomPercent), 125);
    ASSERT_TRUE(zarvo::writeZoomSetting(200));
    EXPECT_EQ(zarvo::readLibraryFolderSetting(), lib);
    EXPECT_EQ(zarvo::readZoomSetting(zarvo::minZoomPercent, zarvo::maxZoomPercent), 200);
    EXPECT_LT(zarvo::settingsFile().getSize(), 1024) << "the file stays small";
    lib.deleteRecursively();
}

TEST_F(ZoomFixture, CornerDragsKeepTheProportionsBetweenHalfAndTwiceTheDesign)
{
    ZarvoEditor& ed = *rig->editor;
    struct Drag
    {
        juce::Rectangle<int> asked;
        int width; // what the window takes; its height keeps the design's 3:2
    };
    // Widths are held between 600 and 2400. 1000 by 800 is too tall for 3:2, so its height
    // decides: 800 * 1.5 is 1200.
    const Drag drags[] = {{{0, 0, 3000, 1000}, 2400},
                          {{0, 0, 100, 100}, 600},
                          {{0, 0, 1500, 1000}, 1500},
                          {{0, 0, 1000, 800}, 1200}};
    for (const auto& d : drags)
    {
        SCOPED_TRACE(d.asked.toString().toStdString());
        ed.setBoundsConstrained(d.asked);
        EXPECT_NEAR(ed.getWidth(), d.width, 1);
        // 3 * height and 2 * width may differ by 3, which is one pixel of rounding in the height.
        EXPECT_NEAR(ed.getHeight() * 3, ed.getWidth() * 2, 3);
        const float z = static_cast<float>(ed.getWidth()) / ZarvoEditor::editorWidth;
        EXPECT_TRUE(ed.kitButton.getTransform() == juce::AffineTransform::scale(z));
    }
    EXPECT_FALSE(zarvo::settingsFile().exists()) << "a window that is not on screen remembers nothing";
}

TEST_F(ZoomFixture, AHostScaleFactorAppliesOnTopOfTheZoom)
{
    ZarvoEditor& ed = *rig->editor;
    ed.setZoomPercent(125);
    ed.setScaleFactor(1.5f);
    EXPECT_EQ(ed.zoomPercent(), 125) << "the host's scale is not the user's zoom";
    expectDrawnAt(ed, 125);
    // 1200 * 1.25 * 1.5 is 2250 and 800 * 1.25 * 1.5 is 1500. The editor's own width stays at
    // 1500, as the host's factor shows in the parent's coordinates.
    EXPECT_EQ(ed.getBoundsInParent().getWidth(), 2250);
    EXPECT_EQ(ed.getBoundsInParent().getHeight(), 1500);
    // Menus opened from the header grow with both.
    EXPECT_NEAR(juce::Component::getApproximateScaleFactorForComponent(&ed.kitButton), 1.875f, 1e-4f);
}

TEST_F(ZoomFixture, AChildAddedLaterIsDrawnAtTheZoom)
{
    ZarvoEditor& ed = *rig->editor;
    ed.setZoomPercent(200);
    juce::Label late;
    ed.addAndMakeVisible(late);
    // The transform has to come with the adding itself: no zoom change or resize follows that
    // could apply it.
    EXPECT_TRUE(late.getTransform() == juce::AffineTransform::scale(2.0f));
    ed.removeChildComponent(&late);
}
