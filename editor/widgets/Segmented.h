#pragma once
#include "editor/widgets/LearnLink.h"
#include <functional>
#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>
#include <vector>

namespace qxui
{
// A grid of pill buttons for a choice parameter, row-major in `rows` rows.
// A value map lets the options stand for a subset of a longer choice list.
// Its tooltip is any text set on it, then what it selects and its options,
// then the bound controller.
class Segmented : public juce::Component, public juce::SettableTooltipClient
{
public:
    static constexpr float gap = 3.0f;

    Segmented(juce::RangedAudioParameter* parameter, const juce::StringArray& labels);
    ~Segmented() override;

    void setRows(int rows);
    // For each option, the parameter index it stands for; empty = option i is index i.
    void setValueMap(std::vector<int> map);
    void setAccent(juce::Colour colour);
    void setFontSize(float size);
    // What the selector chooses, in a few words, for its tooltip.
    void setPurpose(const juce::String& text) { purpose = text; }
    const juce::String& getPurpose() const { return purpose; }
    juce::String getTooltip() override;

    int getRows() const { return rows; }
    int columns() const;
    int numOptions() const { return labels.size(); }
    const juce::String& optionLabel(int option) const { return labels.getReference(option); }
    // The face of an option's label; the lit option's is bold.
    juce::Font labelFont(bool lit) const;
    // The parameter index an option stands for.
    int indexFor(int option) const;
    // The option showing the selected index, or -1 when none stands for it.
    int selectedOption() const;
    int getSelectedIndex() const { return selected; }
    // The cell of an option, in local coordinates, before its half-pixel inset.
    juce::Rectangle<float> cellArea(int option) const;
    // The option under a point; the gaps between cells belong to their neighbours.
    int optionAt(juce::Point<float> p) const;

    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& e) override;

    LearnLink link;
    // Runs on a popup click; opens the learn menu unless replaced.
    std::function<void()> learnMenuRequested;

private:
    juce::StringArray labels;
    juce::String purpose;
    std::vector<int> valueMap;
    int rows = 1;
    juce::Colour accent;
    float fontSize = 10.0f;
    int selected = 0;
    std::unique_ptr<juce::ParameterAttachment> attachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Segmented)
};
} // namespace qxui
