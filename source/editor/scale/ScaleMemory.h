#pragma once

#include <juce_core/juce_core.h>

/** The window size the user chose last, kept per user in a small settings file so that every new
    plug-in window, in any project or host, opens at it. A missing or unreadable file means 100 %;
    a file that cannot be written is let go without a word, since the size is only a convenience. */
class ScaleMemory
{
public:
    /** Reads and writes the given settings file. */
    explicit ScaleMemory (juce::File settingsFile);

    /** The user's own settings file, in the user's settings folder (e.g. ~/.config/VornaSynth). */
    static ScaleMemory forUser();
    /** Where forUser() keeps the setting from now on; tools and tests point it away from the user's. */
    static void setUserSettingsFile (const juce::File&);
    static juce::File userSettingsFile();
    /** ~/.config/VornaSynth/VornaSynth.settings on Linux, where forUser() keeps it unless told otherwise. */
    static juce::File defaultUserSettingsFile();

    int recallPercent() const;
    void rememberPercent (int percent) const;

    const juce::File& getFile() const noexcept { return file; }

private:
    juce::File file;
};
