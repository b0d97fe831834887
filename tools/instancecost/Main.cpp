// Measures what each instance after the first costs: heap and resident memory held once it is
// constructed and prepared, and the time construction and preparing take. Reads the shipped preset
// file next to this executable, as a plug-in reads the one in its bundle.
//
//   vornasynth-instance-cost [--instances N] [--program P] [--rate HZ] [--block N]

#include "processor/PluginProcessor.h"
#include "processor/PresetFile.h"

#include <juce_events/juce_events.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <malloc.h>
#include <unistd.h>

namespace
{
struct Options
{
    int instances = 8;
    int program = 0;
    double rate = 48000.0;
    int block = 512;
};

// Reads the arguments as name and value pairs. An unknown name is skipped with its value, a last
// name without a value is ignored, and a repeated option takes its last value. At least one
// instance is kept, since the averages divide by the count and median needs an element.
Options parse (const juce::StringArray& args)
{
    Options options;
    for (int i = 0; i + 1 < args.size(); i += 2)
    {
        const auto value = args[i + 1];
        if (args[i] == "--instances")
            options.instances = juce::jmax (1, value.getIntValue());
        else if (args[i] == "--program")
            options.program = value.getIntValue();
        else if (args[i] == "--rate")
            options.rate = value.getDoubleValue();
        else if (args[i] == "--block")
            options.block = juce::jmax (1, value.getIntValue());
    }
    return options;
}

// Large blocks that malloc maps on their own are counted in hblkhd, not uordblks, so both are
// needed. mallinfo2 has size_t fields, which do not wrap at 2 GB as the int fields of mallinfo
// would.
double heapMB()
{
    const auto info = mallinfo2();
    return (double) (info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

// The second field of statm is the resident size in pages; the first is read only to get past it.
// If the file cannot be opened or parsed the result is 0.
double residentMB()
{
    long pages = 0, resident = 0;
    if (auto* statm = std::fopen ("/proc/self/statm", "r"))
    {
        if (std::fscanf (statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose (statm);
    }
    return (double) resident * (double) sysconf (_SC_PAGESIZE) / (1024.0 * 1024.0);
}

double millisecondsSince (std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli> (std::chrono::steady_clock::now() - start).count();
}

// Sorts its own copy, so the caller's order stays. The list must not be empty; with an even count
// it takes the upper of the two middle values, the fifth smallest of 8.
double median (std::vector<double> values)
{
    std::sort (values.begin(), values.end());
    return values[values.size() / 2];
}

struct Timings
{
    double constructMs = 0.0, prepareMs = 0.0;
};

std::unique_ptr<VornaSynthAudioProcessor> makeInstance (const Options& options, Timings& timings)
{
    const auto start = std::chrono::steady_clock::now();
    auto processor = std::make_unique<VornaSynthAudioProcessor>();
    timings.constructMs = millisecondsSince (start);

    // The prepare time also covers the bus setup and, for a program above 0, the program change.
    const auto prepareStart = std::chrono::steady_clock::now();
    processor->setPlayConfigDetails (0, 2, options.rate, options.block);
    processor->prepareToPlay (options.rate, options.block);
    if (options.program > 0)
        processor->setCurrentProgram (options.program);
    timings.prepareMs = millisecondsSince (prepareStart);
    return processor;
}
} // namespace

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    juce::StringArray args;
    for (int i = 1; i < argc; ++i)
        args.add (argv[i]);
    const auto options = parse (args);

    const auto here = juce::File::getSpecialLocation (juce::File::currentExecutableFile).getParentDirectory();
    // TemporaryFile only picks an unused name and creates nothing, so the second location names a
    // file that does not exist. The override has to be in place before the first instance is made.
    const juce::TemporaryFile noUserFile;
    PresetFile::overrideLocation ({ here.getChildFile (PresetFile::fileName), noUserFile.getFile() });

    // The first instance pays for what every later one shares (JUCE, static tables).
    Timings first;
    // Holds every instance until the end of main, so that their memory is still in use when the
    // final figures are read.
    std::vector<std::unique_ptr<VornaSynthAudioProcessor>> instances;
    instances.push_back (makeInstance (options, first));

    // Taken after the first instance, so its memory and the shared set-up it triggered stay out of
    // the differences.
    const double heapBefore = heapMB(), residentBefore = residentMB();
    std::vector<double> construct, total;
    for (int i = 0; i < options.instances; ++i)
    {
        Timings timings;
        instances.push_back (makeInstance (options, timings));
        construct.push_back (timings.constructMs);
        // Summed per instance, so the later median is one of whole start-ups rather than a sum of
        // two separate medians.
        total.push_back (timings.constructMs + timings.prepareMs);
    }

    const double n = options.instances;
    std::printf ("presets: %d in %s\n", instances.front()->getNumPrograms() - 1,
                 here.getChildFile (PresetFile::fileName).getFullPathName().toRawUTF8());
    std::printf ("first instance: construct %.1f ms, prepare %.1f ms\n", first.constructMs, first.prepareMs);
    std::printf ("each further instance (%d, %.0f Hz, %d-sample blocks, program %d):\n", options.instances, options.rate,
                 options.block, options.program);
    // Growth since the baseline, averaged over the further instances: 80 MB more heap after 8 of
    // them prints as 10.00.
    std::printf ("  heap %.2f MB, resident %.2f MB\n", (heapMB() - heapBefore) / n, (residentMB() - residentBefore) / n);
    std::printf ("  construct %.1f ms, construct + prepare %.1f ms (medians)\n", median (construct), median (total));
    return 0;
}
