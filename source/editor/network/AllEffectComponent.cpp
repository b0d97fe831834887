/*
 * Builds the controls of ten effect panels and places them. Each constructor passes the processor
 * and a panel number to EffectParameterPanel, creates its controls with a caption and a parameter
 * ID, and hands some of them to randomises. Each layOut then positions the controls from a
 * PanelGrid, whose rows count from 0 and offer a left, right or centre cell. The parameter IDs are
 * plain strings, so their odd spellings must be kept exactly to match the parameters they name.
 */
#include "AllEffectComponent.h"

#include "shared/SharedConstants.h"

namespace
{
// Stacks two controls in one place. The pairs given to it are a free knob and its synced
// counterpart, the same two that the panel's sync switch receives in its two lists.
void placeBoth (juce::Component& a, juce::Component& b, juce::Rectangle<int> area)
{
    a.setBounds (area);
    b.setBounds (area);
}
} // namespace

//==============================================================================
ReverbePanel::ReverbePanel (VornaSynthAudioProcessor& p)
    : EffectParameterPanel (p, 1),
      room (addKnob ("Room", "REVERBROOMSIZE")),
      damp (addKnob ("Damp", "REVERBDAMPING")),
      wet (addKnob ("Wet", "REVERBWETLEVEL")),
      dry (addKnob ("Dry", "REVERBDRYLEVEL")),
      width (addKnob ("Width", "REVERBWIDTH")),
      noTail (addSwitch ("No Tail", "REVERBINST"))
{
    // The list holds the five knobs; the No Tail switch is left out.
    randomises ({ &room, &damp, &wet, &dry, &width });
}

void ReverbePanel::layOut (const PanelGrid& grid)
{
    room.setBounds (grid.left (0));
    damp.setBounds (grid.right (0));
    wet.setBounds (grid.left (1));
    dry.setBounds (grid.right (1));
    width.setBounds (grid.centre (2));
    // Reads back the bounds just given to width, so it must come after that line. The switch sits
    // 5 pixels below the knob and is equally wide.
    noTail.setBounds (PanelGrid::box (width.getX(), width.getBottom() + 5, width.getWidth(), 20));
}

//==============================================================================
DelayPanel::DelayPanel (VornaSynthAudioProcessor& p)
    : EffectParameterPanel (p, 2),
      dryWet (addKnob ("DryWet", "DELAYDREYWETDELAY")),
      feedback (addKnob ("FeedB", "DELAYFEEDBACKDELAY")),
      time (addKnob ("Delay", "DELAYTIMEDELAY")),
      syncTime (addKnob ("Sync", "DELAYTIMEDELAYSYNC")),
      sync (addSwitch ("Sync", "DELAYSYNC", { &time }, { &syncTime }))
{
    // The switch and syncTime are both created with the text "Sync"; the switch alone is then
    // named DSync. Its initialiser takes the addresses of time and syncTime, so both must be
    // initialised earlier, and C++ follows the order of declaration in the class, not the order of
    // this list.
    sync.setName ("DSync");
    // Both time knobs are listed, whichever of them is in use; the switch itself is not.
    randomises ({ &dryWet, &feedback, &time, &syncTime });
}

void DelayPanel::layOut (const PanelGrid& grid)
{
    dryWet.setBounds (grid.left (0));
    feedback.setBounds (grid.right (0));
    placeBoth (time, syncTime, grid.centre (1));
    // The switch takes its column from the cell the two time knobs share and starts 13 pixels
    // below it, so it moves with them.
    const auto below = grid.centre (1);
    sync.setBounds (PanelGrid::box (below.getX(), below.getBottom() + 13, below.getWidth(), 20));
}

//==============================================================================
ChorusPanel::ChorusPanel (VornaSynthAudioProcessor& p)
    : EffectParameterPanel (p, 3),
      rate (addKnob ("Rate", "CHORUSRATE")),
      depth (addKnob ("Depth", "CHORUSDEPTH")),
      delay (addKnob ("CDelay", "CHORUSDELAY")),
      feedback (addKnob ("FeedBack", "CHORUSFEEDBACK")),
      mix (addKnob ("Dry/Wet", "CHORUSMIX"))
{
    // All five controls of this panel are in the list.
    randomises ({ &rate, &depth, &delay, &feedback, &mix });
}

// Two rows of two knobs, with the mix knob alone in the middle of the third.
void ChorusPanel::layOut (const PanelGrid& grid)
{
    rate.setBounds (grid.left (0));
    depth.setBounds (grid.right (0));
    delay.setBounds (grid.left (1));
    feedback.setBounds (grid.right (1));
    mix.setBounds (grid.centre (2));
}

//==============================================================================
PhaserPanel::PhaserPanel (VornaSynthAudioProcessor& p)
    : EffectParameterPanel (p, 4),
      depth (addKnob ("Depth", "PHASERDEPTH")),
      feedback (addKnob ("FeedBack", "PHASERPEEDBAC")),
      rate (addKnob ("Rate", "PHASERRATE")),
      centre (addKnob ("Center", "PHASERDECAY")),
      mix (addKnob ("Dry/Wet", "PHASERMIX"))
{
    // As in the chorus panel, every control is listed.
    randomises ({ &depth, &feedback, &rate, &centre, &mix });
}

void PhaserPanel::layOut (const PanelGrid& grid)
{
    depth.setBounds (grid.left (0));
    feedback.setBounds (grid.right (0));
    rate.setBounds (grid.left (1));
    centre.setBounds (grid.right (1));
    mix.setBounds (grid.centre (2));
}

//==============================================================================
DistortionPanel::DistortionPanel (VornaSynthAudioProcessor& p)
    : EffectParameterPanel (p, 5),
      drive (addKnob ("Drive", "DISTDRIVE")),
      mix (addKnob ("Dry/Wet", "DISTMIX")),
      threshold (addKnob ("Trhs/Vol", "DISTTRESHOLD")),
      cutoff (addKnob ("CutOff", "DISTCUTOFF")),
      mode (addSelector (distChoicesStr, "Mode", "DISTMODE"))
{
    // Knobs and selectors go in separate lists. The cutoff knob is in neither.
    randomises ({ &drive, &mix, &threshold }, { &mode });
}

void DistortionPanel::layOut (const PanelGrid& grid)
{
    // The selector has the first row to itself, with 13 pixels free above and below: a row 80 high
    // gives a box 54 high. The knobs therefore start in row 1.
    mode.setBounds (PanelGrid::box (10, grid.titleHeight + 13, grid.area, grid.rowHeight[0] - 26));
    drive.setBounds (grid.left (1));
    mix.setBounds (grid.right (1));
    threshold.setBounds (grid.left (2));
    cutoff.setBounds (grid.right (2));
}

//==============================================================================
DecimatorPanel::DecimatorPanel (VornaSynthAudioProcessor& p)
    : EffectParameterPanel (p, 6),
      rate (addKnob ("Rate", "RATEDECIMATOR")),
      bits (addKnob ("Bit", "BITDECIMATOR")),
      cutoff (addKnob ("CutOff", "CUTOFFDECIMATOR"))
{
    // Cutoff is left out here too, as in the distortion panel.
    randomises ({ &rate, &bits });
}

void DecimatorPanel::layOut (const PanelGrid& grid)
{
    // With only three knobs, each gets a row of its own.
    rate.setBounds (grid.centre (0));
    bits.setBounds (grid.centre (1));
    cutoff.setBounds (grid.centre (2));
}

//==============================================================================
VibratoPanel::VibratoPanel (VornaSynthAudioProcessor& p)
    : EffectParameterPanel (p, 7),
      width (addKnob ("Width", "VIBRATOWIDTH")),
      frequency (addKnob ("Freq", "VIBRATOLFOFREQ")),
      wave (addSelector (LFOWaveName, "Wave", "VIBRATOLFOWAVE")),
      interpolation (addSelector (interpolationItemsUI, "Interpol.", "VIBRATOINTERPOLATION"))
{
    // Only the two knobs are listed; neither selector is.
    randomises ({ &width, &frequency });
}

void VibratoPanel::layOut (const PanelGrid& grid)
{
    width.setBounds (grid.centre (0));
    frequency.setBounds (grid.centre (1));

    // The two selectors share the free third row, one above the other.
    const int top = grid.rowTop[2];
    // With a row 80 high, half is 40: the first selector covers 3 to 38 and the second 42 to 77,
    // counted from the row's top. That leaves 4 pixels between them. An odd height loses its last
    // pixel in the division.
    const int half = grid.rowHeight[2] / 2;
    wave.setBounds (PanelGrid::box (14, top + 3, grid.area - 8, half - 5));
    interpolation.setBounds (PanelGrid::box (14, top + half + 2, grid.area - 8, half - 5));
}

//==============================================================================
TremoloPanel::TremoloPanel (VornaSynthAudioProcessor& p)
    : EffectParameterPanel (p, 8),
      frequency (addKnob ("Freq", "TREMOLOFREQ")),
      syncFrequency (addKnob ("SyncFreq", "TREMOLOFREQSYNC")),
      depth (addKnob ("Depth", "TREMOLODEPTH")),
      wave (addSelector (LFOWaveName, "Wave", "TREMOLOFWAVE")),
      sync (addSwitch ("Sync", "TREMOLOSYNC", { &frequency }, { &syncFrequency }))
{
    // Here the waveform selector is listed as well, in the second list, along with both frequency
    // knobs.
    randomises ({ &frequency, &syncFrequency, &depth }, { &wave });
}

void TremoloPanel::layOut (const PanelGrid& grid)
{
    // The selector fills the first row less 15 pixels at the top and bottom, so the knobs go in
    // row 1.
    wave.setBounds (PanelGrid::box (14, grid.titleHeight + 15, grid.area - 8, grid.rowHeight[0] - 30));
    placeBoth (frequency, syncFrequency, grid.left (1));
    depth.setBounds (grid.right (1));
    // Starts 10 pixels below the end of row 1, in space that no other control of this panel uses.
    sync.setBounds (PanelGrid::box (23, grid.rowTop[1] + grid.rowHeight[1] + 10, grid.area - 26, 20));
}

//==============================================================================
PitchShifterPanel::PitchShifterPanel (VornaSynthAudioProcessor& p)
    : EffectParameterPanel (p, 9),
      pitch (addKnob ("Pitch", "PITCHVALUE")),
      octave (addKnob ("Octave", "PITCHMUSICALOCTAVE")),
      semitones (addKnob ("Semi", "PITCHMUSICALFINE")),
      slide (addKnob ("Down/Up", "PITCHSLIDEVALUE")),
      musical (addSwitch ("Musical", "PITCHMUSICALSET", { &pitch }, { &octave, &semitones }))
{
    musical.setName ("Wave");
    // Both ways of setting the pitch are listed, the single knob and the octave and semitone pair;
    // the Musical switch is not.
    randomises ({ &pitch, &octave, &semitones, &slide });
}

void PitchShifterPanel::layOut (const PanelGrid& grid)
{

    // The inset comes from the panel's own width, so the panel needs its size before this runs. At
    // 140 pixels wide it is 20, and the switch is 40 narrower than grid.area.
    const int inset = getWidth() / 7;
    // The vertical margin follows the body height: a body of 400 gives 100 * 1.6 / 5 = 32. The
    // switch then starts 32 below the title and is 64 lower than row 0.
    const int f = (int) ((grid.body / 4) * 1.6 / 5);
    musical.setBounds (PanelGrid::box (inset + 10, grid.titleHeight + f, grid.area - 2 * inset, grid.rowHeight[0] - 2 * f));

    // This knob shares row 1 with the next two and overlaps them. They are the two sides of the
    // Musical switch, which gets pitch in one list and the pair in the other.
    pitch.setBounds (grid.centre (1));
    octave.setBounds (grid.left (1));
    semitones.setBounds (grid.right (1));
    slide.setBounds (grid.centre (2));
}

//==============================================================================
CombFilterPanel::CombFilterPanel (VornaSynthAudioProcessor& p)
    : EffectParameterPanel (p, 10),
      delay (addKnob ({}, "COMBFILTERDELAY")),
      frequency (addKnob ("Freq", "COMBFILTERLFOFREQ")),
      syncFrequency (addKnob ("SyncFreq", "COMBFILTERLFOFREQSYNC")),
      depth (addKnob ("Depth", "COMBFILTERDEPTH")),
      wave (addSelector (LFOWaveName, "Wave", "COMBFILTERLFOWAVE")),
      sync (addSwitch ("Sync", "COMBFILTERSYNC", { &frequency }, { &syncFrequency }))
{
    // Only the delay knob is listed; the LFO controls and depth are not.
    randomises ({ &delay });
}

void CombFilterPanel::layOut (const PanelGrid& grid)
{

    // Below the first row this panel departs from the grid's cells, because a selector, a row of
    // knobs and a switch have to fit there. With y1 = 100 and both heights 80, the selector covers
    // 100 to 150, the knobs 165 to 245 and the switch 255 to 275.
    const int y1 = grid.rowTop[1];
    const int h1 = grid.rowHeight[1];
    const int h2 = grid.rowHeight[2];

    delay.setBounds (grid.centre (0));
    wave.setBounds (PanelGrid::box (14, y1, grid.area - 8, h1 - 30));
    // The knobs start 15 pixels before row 1 ends but keep the height of row 2.
    placeBoth (frequency, syncFrequency, PanelGrid::box (13, y1 + h1 - 15, grid.leftWidth, h2));
    // Uses the same 13-pixel start as the left column, counted from the split, and the same top,
    // so that the two knobs line up.
    depth.setBounds (PanelGrid::box (grid.split + 13, y1 + h1 - 15, grid.rightWidth, h2));
    sync.setBounds (PanelGrid::box (23, y1 + h1 + h2 - 5, grid.area - 26, 20));
}
