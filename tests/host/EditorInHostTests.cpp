#include <gtest/gtest.h>

#include "BuiltPlugins.h"
#include "EditorTestSupport.h"
#include "editor/EditorLayout.h"
#include "editor/SwitchesOnSettings.h"
#include "gui/X11Probe.h"
#include "host/X11Grab.h"
#include "panels/DisplayProbe.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <sys/resource.h>

#include <atomic>
#include <iostream>
#include <cmath>
#include <memory>
#include <thread>
#include <vector>

// The built bundles, loaded through JUCE's hosting as a DAW would, their windows opened and closed
// over and over on the virtual display while their audio thread keeps playing.
namespace
{
using vorna::test::hostBlockSize;

class PlayingAudioThread
{
public:
    explicit PlayingAudioThread (juce::AudioPluginInstance& p, std::vector<int> notesToPlay = { 57 })
        : instance (p), notes (std::move (notesToPlay)), thread ([this] { run(); })
    {
    }

    ~PlayingAudioThread()
    {
        stop = true;
        thread.join();
    }

    std::atomic<int> blocks { 0 }, nonFiniteSamples { 0 };
    std::atomic<float> peak { 0.0f };

private:
    void run()
    {
        juce::AudioBuffer<float> buffer (2, hostBlockSize);
        juce::MidiBuffer midi;
        for (int block = 0; ! stop; ++block)
        {
            midi.clear();
            // Whatever an earlier thread left held stops, so "nothing playing" is silence.
            if (block == 0)
                midi.addEvent (juce::MidiMessage::allNotesOff (1), 0);
            if (block % 200 == 0)
                for (int note : notes)
                    midi.addEvent (juce::MidiMessage::noteOn (1, note, 0.9f), 0);
            buffer.clear();
            instance.processBlock (buffer, midi);

            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < hostBlockSize; ++i)
                {
                    const float x = buffer.getSample (c, i);
                    if (! std::isfinite (x))
                        ++nonFiniteSamples;
                    else if (std::abs (x) > peak)
                        peak = std::abs (x);
                }
            ++blocks;
            std::this_thread::sleep_for (std::chrono::milliseconds (2));
        }
    }

    juce::AudioPluginInstance& instance;
    const std::vector<int> notes;
    std::atomic<bool> stop { false };
    std::thread thread;
};

void runMessagesFor (int milliseconds)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) milliseconds;
    while (juce::Time::getMillisecondCounter() < end)
    {
        vorna::test::runPendingMessages();
        juce::Thread::sleep (5);
    }
}

void openAndCloseTheEditorWhilePlaying (juce::AudioPluginInstance& instance)
{
    ASSERT_TRUE (instance.hasEditor());

    PlayingAudioThread audio (instance);
    for (int cycle = 0; cycle < 24; ++cycle)
    {
        std::unique_ptr<juce::AudioProcessorEditor> window (instance.createEditorIfNeeded());
        ASSERT_NE (window, nullptr) << "cycle " << cycle;
        window->addToDesktop (0);
        window->setVisible (true);
        runMessagesFor (60);

        EXPECT_EQ (window->getWidth(), 1150) << "cycle " << cycle;
        EXPECT_EQ (window->getHeight(), 670) << "cycle " << cycle;
        window.reset();
        runMessagesFor (10);
    }

    EXPECT_GT (audio.blocks, 100);
    EXPECT_EQ (audio.nonFiniteSamples, 0);
    EXPECT_GT (audio.peak, 0.01f) << "the notes were heard all along";
}
} // namespace

TEST (EditorInHost, Vst3EditorOpensAndClosesManyTimesWhileAudioPlays)
{
    vorna::test::BuiltPlugins plugins;
    auto instance = plugins.loadVst3();
    ASSERT_NE (instance, nullptr);
    openAndCloseTheEditorWhilePlaying (*instance);
}

TEST (EditorInHost, Lv2EditorOpensAndClosesManyTimesWhileAudioPlays)
{
    vorna::test::BuiltPlugins plugins;
    auto instance = plugins.loadLv2();
    ASSERT_NE (instance, nullptr);
    openAndCloseTheEditorWhilePlaying (*instance);
}

// The window as the display shows it, the plug-in's own view embedded in it; also written for a look.
juce::Image screenImageOf (juce::Component& window, const juce::String& name)
{
    const auto pixels = vorna::test::grabWindow ((unsigned long) (juce::pointer_sized_int) window.getPeer()->getNativeHandle());
    juce::Image image (juce::Image::ARGB, juce::jmax (1, pixels.width), juce::jmax (1, pixels.height), true);
    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x)
            image.setPixelAt (x, y, juce::Colour (pixels.argb[(size_t) (y * pixels.width + x)]));

    vorna::test::writeForALook (image, name);
    return image;
}

// The VST3 bundle loaded, its window open on the display.
class Vst3EditorInHost : public ::testing::Test
{
protected:
    void SetUp() override
    {
        instance = plugins.loadVst3();
        ASSERT_NE (instance, nullptr);
        window.reset (instance->createEditorIfNeeded());
        ASSERT_NE (window, nullptr);
        window->addToDesktop (0);
        window->setVisible (true);
        ASSERT_TRUE (vorna::test::reachesMapState (*window, "IsViewable"));
    }

    vorna::test::BuiltPlugins plugins;
    std::unique_ptr<juce::AudioPluginInstance> instance;
    std::unique_ptr<juce::AudioProcessorEditor> window;
};

TEST_F (Vst3EditorInHost, WindowShowsAPlayingChordInTheScopeAndTheSpectrum)
{
    runMessagesFor (500);

    const auto silent = screenImageOf (*window, "host-silence");
    ASSERT_EQ (silent.getWidth(), 1150);
    ASSERT_EQ (silent.getHeight(), 670);
    const auto before = vorna::test::probeAudioDisplays (silent);
    EXPECT_EQ (before.scopeOffCentre, 0);
    EXPECT_EQ (before.spectrumRaised, 0);

    PlayingAudioThread audio (*instance, { 48, 60, 64, 67 });
    runMessagesFor (1500);
    const auto playing = vorna::test::probeAudioDisplays (screenImageOf (*window, "host-chord"));
    EXPECT_GT (playing.scopeOffCentre, 200);
    EXPECT_GT (playing.spectrumRaised, 20);
    EXPECT_EQ (audio.nonFiniteSamples, 0);
}

namespace
{
// The host's parameter for an id: a VST3 host lists them in registration order, an LV2 host names
// each by a URI ending in the id (and in another order).
juce::AudioProcessorParameter* hostParameter (juce::AudioPluginInstance& instance, VornaSynthAudioProcessor& catalogue, const juce::String& id)
{
    if (instance.getPluginDescription().pluginFormatName == "VST3")
        return instance.getParameters()[catalogue.treeState.getParameter (id)->getParameterIndex()];

    for (auto* parameter : instance.getParameters())
        if (auto* hosted = dynamic_cast<juce::HostedAudioProcessorParameter*> (parameter))
            if (hosted->getParameterID().endsWith (":" + id))
                return parameter;
    return nullptr;
}

void playBlocks (juce::AudioPluginInstance& instance, int count)
{
    juce::AudioBuffer<float> buffer (2, hostBlockSize);
    juce::MidiBuffer midi;
    for (int block = 0; block < count; ++block)
        instance.processBlock (buffer, midi);
}

// Switches and selectors reach the plug-in as a host sends them (normalised values the next blocks
// deliver), then the window opens; a switch that is on moves its control while it is attached.
juce::Image openedWindowImage (juce::AudioPluginInstance& instance, bool switchesOn, const juce::String& name)
{
    // A freshly loaded plug-in first tells the host its values (after its first blocks); as in a
    // host, where a user changes nothing that fast, the test's changes come after that.
    playBlocks (instance, 4);
    runMessagesFor (300);

    if (switchesOn)
    {
        VornaSynthAudioProcessor catalogue;
        for (const auto& setting : vorna::test::switchesOnAndSelectorsMoved (catalogue))
        {
            auto* parameter = hostParameter (instance, catalogue, setting.id);
            EXPECT_NE (parameter, nullptr) << setting.id;
            if (parameter != nullptr)
                parameter->setValueNotifyingHost (setting.normalised);
        }
    }
    playBlocks (instance, 8);
    runMessagesFor (100);

    std::unique_ptr<juce::AudioProcessorEditor> window (instance.createEditorIfNeeded());
    if (window == nullptr)
        return {};
    window->addToDesktop (0);
    window->setVisible (true);
    EXPECT_TRUE (vorna::test::reachesMapState (*window, "IsViewable"));
    runMessagesFor (400);
    return screenImageOf (*window, name);
}

int differingPixels (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area)
{
    int count = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                ++count;
    return count;
}

// The "Monophonic" switch shows its tick where the preset bar's layout puts it: the window was laid
// out whole although the switches were on while its panels were built.
void opensWithEverySwitchOn (vorna::test::BuiltPlugins& plugins, bool vst3)
{
    const auto load = [&] { return vst3 ? plugins.loadVst3() : plugins.loadLv2(); };
    const juce::String format = vst3 ? "vst3" : "lv2";

    auto plain = load();
    ASSERT_NE (plain, nullptr);
    const auto atDefaults = openedWindowImage (*plain, false, "host-" + format + "-defaults");
    plain.reset();

    for (int instanceNumber = 0; instanceNumber < 3; ++instanceNumber)
    {
        auto instance = load();
        ASSERT_NE (instance, nullptr);
        const auto bar = layoutEditor (1150, 670).controlPanel;
        const auto mono = layoutControlPanel (bar.getWidth(), bar.getHeight()).monoButton + bar.getPosition();

        // On a loaded machine the values can reach the plug-in after the window has drawn; a window
        // that opens again on the same instance must then show them.
        int tickPixels = 0;
        for (int attempt = 0; attempt < 5 && tickPixels <= 10; ++attempt)
        {
            const auto switched = openedWindowImage (*instance, true, "host-" + format + "-switches-on");
            ASSERT_EQ (switched.getWidth(), 1150);
            ASSERT_EQ (switched.getHeight(), 670);
            tickPixels = differingPixels (atDefaults, switched, mono.withWidth (mono.getHeight()));
        }
        EXPECT_GT (tickPixels, 10) << "the tick of \"Monophonic\"";
    }
}
} // namespace

TEST (EditorInHost, Vst3WindowOpensWholeWithEverySwitchOnAndEverySelectorMoved)
{
    vorna::test::BuiltPlugins plugins;
    opensWithEverySwitchOn (plugins, true);
}

TEST (EditorInHost, Lv2WindowOpensWholeWithEverySwitchOnAndEverySelectorMoved)
{
    vorna::test::BuiltPlugins plugins;
    opensWithEverySwitchOn (plugins, false);
}

namespace
{
double processCpuSeconds()
{
    rusage usage {};
    getrusage (RUSAGE_SELF, &usage);
    return (double) usage.ru_utime.tv_sec + (double) usage.ru_stime.tv_sec
         + ((double) usage.ru_utime.tv_usec + (double) usage.ru_stime.tv_usec) * 1.0e-6;
}

// Share of one core the whole process used while the message loop ran for the given time.
double cpuPercentWhileRunning (int milliseconds)
{
    const auto cpuBefore = processCpuSeconds();
    const auto wallBefore = juce::Time::getMillisecondCounterHiRes();
    runMessagesFor (milliseconds);
    return 100.0 * (processCpuSeconds() - cpuBefore) / ((juce::Time::getMillisecondCounterHiRes() - wallBefore) * 1.0e-3);
}
} // namespace

// What the open window costs on top of the audio, with nothing playing and with a chord. The
// figures go to the log (and into the README).
TEST (EditorInHost, Vst3WindowCostsLessWhileNothingPlays)
{
    vorna::test::BuiltPlugins plugins;
    auto instance = plugins.loadVst3();
    ASSERT_NE (instance, nullptr);
    constexpr int measureMs = 6000;
    const std::vector<int> chord { 48, 60, 64, 67 };

    std::unique_ptr<juce::AudioProcessorEditor> window;
    const auto measure = [&] (std::vector<int> notes, bool windowOpen)
    {
        if (windowOpen && window == nullptr)
        {
            window.reset (instance->createEditorIfNeeded());
            window->addToDesktop (0);
            window->setVisible (true);
        }
        PlayingAudioThread audio (*instance, std::move (notes));
        runMessagesFor (3000); // the notes of a chord before have died away
        return cpuPercentWhileRunning (measureMs);
    };

    const auto silentAlone = measure ({}, false);
    const auto chordAlone = measure (chord, false);
    const auto chordWithWindow = measure (chord, true);
    const auto silentWithWindow = measure ({}, true);
    window.reset();

    std::cout << "[ cpu      ] % of one core - nothing playing: " << silentAlone << " without the window, " << silentWithWindow
              << " with it; a chord: " << chordAlone << " without the window, " << chordWithWindow << " with it" << std::endl;
    EXPECT_LT (silentWithWindow, chordWithWindow) << "with nothing moving the displays draw nothing";
}

// A host that sends a content scale gets the window drawn at that scale, on top of the user's size.
TEST_F (Vst3EditorInHost, WindowFollowsTheHostsContentScale)
{
    runMessagesFor (300);
    const auto atOne = screenImageOf (*window, "host-scale-100");

    // 125 %: the larger window still fits the virtual display, where a window beyond it cannot be read.
    window->setScaleFactor (1.25f);
    runMessagesFor (600);
    const auto scaled = screenImageOf (*window, "host-scale-125");

    EXPECT_EQ (atOne.getBounds(), juce::Rectangle<int> (1150, 670));
    EXPECT_EQ (scaled.getBounds(), juce::Rectangle<int> (1438, 838));
    // The same picture, larger: a point of the window shows what it showed at 100 %.
    int alike = 0, compared = 0;
    for (int y = 20; y < 670; y += 37)
        for (int x = 20; x < 1150; x += 41, ++compared)
            if (std::abs (atOne.getPixelAt (x, y).getPerceivedBrightness() - scaled.getPixelAt (x * 5 / 4, y * 5 / 4).getPerceivedBrightness()) < 0.15f)
                ++alike;
    EXPECT_GT (alike, compared * 8 / 10) << alike << " of " << compared;
}
