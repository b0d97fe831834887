/*
 * Turns the command-line arguments into a RenderOptions or throws a UsageError with a message for
 * the user. parseCommandLine walks the arguments once: it collects file names, splits NAME=VALUE
 * and gives each option to a Parser, which checks the value and stores it. Which options may go
 * together is decided after the walk, when the action is known, so their order does not matter for
 * that. Values are checked for form and range alone; no file is opened and no parameter id is
 * looked up here.
 */
#include "RenderOptions.h"

#include "processor/NumberText.h"

#include <cmath>
#include <functional>
#include <optional>

namespace vorna::render
{
namespace
{
double numberOption (const juce::String& option, const juce::String& text)
{
    if (const auto value = plainDecimalNumber (text))
        return *value;
    throw UsageError ((option + " needs a number, got '" + text + "'").toStdString());
}

int wholeNumberOption (const juce::String& option, const juce::String& text)
{
    const double value = numberOption (option, text);
    // The limit of 1e9 on either side keeps the cast to int in range; callers set their own
    // narrower bounds afterwards.
    if (value != std::floor (value) || std::abs (value) > 1.0e9)
        throw UsageError ((option + " needs a whole number, got '" + text + "'").toStdString());
    return (int) value;
}

juce::int64 seedOption (const juce::String& option, const juce::String& text)
{
    const auto trimmed = text.trim();
    // Eighteen digits stay below the largest int64, about 9.22e18, so the conversion cannot
    // overflow. Leading zeros count towards the length, and a sign is refused because it is not a
    // digit.
    if (trimmed.isEmpty() || trimmed.length() > 18 || ! trimmed.containsOnly ("0123456789"))
        throw UsageError ((option + " needs a whole number from 0 to 999999999999999999, got '" + text + "'").toStdString());
    return trimmed.getLargeIntValue();
}

SampleFormat formatOption (const juce::String& text)
{
    // The match is exact: "32F" and "32" are both refused.
    if (text == "16") return SampleFormat::int16;
    if (text == "24") return SampleFormat::int24;
    if (text == "32f") return SampleFormat::float32;
    throw UsageError (("unsupported format '" + text + "' (use 16, 24 or 32f)").toStdString());
}

// An empty preset or file name would silently mean "none"; a user who typed the option meant one.
juce::String nonEmptyOption (const juce::String& option, const juce::String& text)
{
    if (text.isEmpty())
        throw UsageError ((option + " needs a value").toStdString());
    return text;
}

ParameterSetting settingOption (const juce::String& text)
{
    // The first '=' splits the text, so "a=b=c" gives the id "a" and the value "b=c". An index of
    // 0 means an empty id and -1 no '=' at all; an empty value, as in "a=", passes this test.
    const int equals = text.indexOfChar ('=');
    if (equals <= 0)
        throw UsageError (("--set needs ID=VALUE, got '" + text + "'").toStdString());
    return { text.substring (0, equals).trim(), text.substring (equals + 1).trim() };
}

// Collects what the walk over the arguments finds. Each method checks its text before it stores
// anything, so options only ever holds values that passed.
struct Parser
{
    RenderOptions options;
    // In the order typed, which is what tells the input file from the output file.
    juce::StringArray positional;
    juce::StringArray given; // option names, as typed

    // The value comes as a function because fetching it may use up the next argument: a branch for
    // an option with a value calls it exactly once, and a branch for a flag does not call it. When
    // an option is repeated, the last value wins, except that --set and --protect add to what is
    // there.
    void option (const juce::String& name, const std::function<juce::String()>& value)
    {
        given.addIfNotAlreadyThere (name);
        // The options that choose an action overwrite each other, so the last one typed decides.
        // The walk goes on after --help, and an error in a later argument is still thrown.
        if (name == "--help" || name == "-h")
            options.action = RenderOptions::Action::help;
        else if (name == "--list-presets")
            options.action = RenderOptions::Action::listPresets;
        else if (name == "--list-params")
            options.action = RenderOptions::Action::listParams;
        else if (name == "--quiet" || name == "-q")
            options.quiet = true;
        else if (name == "--preset")
            options.preset = nonEmptyOption (name, value());
        else if (name == "--state")
            options.stateFile = nonEmptyOption (name, value());
        else if (name == "--set")
            options.settings.push_back (settingOption (value()));
        else if (name == "--params")
            options.paramsFile = nonEmptyOption (name, value());
        else if (name == "--write-params")
            options.writeParamsFile = nonEmptyOption (name, value());
        else if (name == "--seed")
            options.seed = seedOption (name, value());
        else if (name == "--random-patch")
            options.randomPatch = seedOption (name, value());
        else if (name == "--protect")
            options.protectedIds.addTokens (nonEmptyOption (name, value()), ",", {});
        else if (name == "--batch")
        {
            // The file name is read first, so a missing or empty one throws before the action
            // changes to batch.
            options.batchFile = nonEmptyOption (name, value());
            options.action = RenderOptions::Action::batch;
        }
        else if (name == "--out-dir")
            options.outDir = nonEmptyOption (name, value());
        else if (name == "--jobs")
            jobs (value());
        else if (name == "--shard")
            shard (value());
        else if (name == "--sample-rate")
            sampleRate (value());
        else if (name == "--block-size")
            blockSize (value());
        else if (name == "--channels")
            channels (value());
        else if (name == "--format")
            options.format = formatOption (value());
        else if (name == "--tail")
            tail (value());
        else if (name == "--max-length")
            maxLength (value());
        else
            throw UsageError (("unknown option '" + name + "' (see --help)").toStdString());
    }

    void jobs (const juce::String& text)
    {
        const int count = wholeNumberOption ("--jobs", text);
        if (count < 1 || count > 256)
            throw UsageError (("unsupported job count '" + text + "' (use 1 to 256)").toStdString());
        options.jobs = count;
    }

    void shard (const juce::String& text)
    {
        // For "1/4" k is "1" and n is "4". Text without a slash gives -1 and is refused below, and
        // "1/2/3" fails because n is then "2/3".
        const auto slash = text.indexOfChar ('/');
        const auto k = text.substring (0, slash), n = text.substring (slash + 1);
        // At most nine digits each, so that getIntValue cannot overflow. K < N also rules out N =
        // 0, which would leave nothing to divide by when lines are shared out.
        if (slash <= 0 || ! k.containsOnly ("0123456789") || ! n.containsOnly ("0123456789") || n.isEmpty()
            || k.length() > 9 || n.length() > 9 || k.getIntValue() >= n.getIntValue())
            throw UsageError (("--shard needs K/N with 0 <= K < N, got '" + text + "'").toStdString());
        options.shardIndex = k.getIntValue();
        options.shardCount = n.getIntValue();
    }

    void sampleRate (const juce::String& text)
    {
        const double rate = numberOption ("--sample-rate", text);
        // Both ends of the range are allowed. The rate stays a double, but a fraction such as
        // 44100.5 is refused.
        if (rate != std::floor (rate) || rate < RenderOptions::minSampleRate || rate > RenderOptions::maxSampleRate)
            throw UsageError (("unsupported sample rate '" + text + "' (use a whole number of Hz from " + juce::String ((int) RenderOptions::minSampleRate)
                               + " to " + juce::String ((int) RenderOptions::maxSampleRate) + ")").toStdString());
        options.sampleRate = rate;
    }

    void blockSize (const juce::String& text)
    {
        const int size = wholeNumberOption ("--block-size", text);
        if (size < 1 || size > RenderOptions::maxBlockSize)
            throw UsageError (("unsupported block size '" + text + "' (use 1 to " + juce::String (RenderOptions::maxBlockSize) + ")").toStdString());
        options.blockSize = size;
    }

    void channels (const juce::String& text)
    {
        // Compared as text, so "2.0" or "02" is refused although it stands for a supported count.
        if (text != "1" && text != "2")
            throw UsageError (("unsupported channel count '" + text + "' (use 1 or 2)").toStdString());
        options.channels = text.getIntValue();
    }

    void tail (const juce::String& text)
    {
        const double seconds = numberOption ("--tail", text);
        // Zero is allowed and means no time after the file's end; fractions of a second are fine.
        if (seconds < 0.0 || seconds > RenderOptions::maxTailSeconds)
            throw UsageError (("unsupported tail '" + text + "' (use 0 to " + juce::String ((int) RenderOptions::maxTailSeconds) + " seconds)").toStdString());
        options.tailSeconds = seconds;
    }

    void maxLength (const juce::String& text)
    {
        const double seconds = numberOption ("--max-length", text);
        // Unlike the tail, zero is refused here, since a limit of 0 seconds would leave no room
        // for a render.
        if (seconds <= 0.0 || seconds > RenderOptions::maxMaxLengthSeconds)
            throw UsageError (("unsupported maximum length '" + text + "' (use more than 0 and up to "
                               + juce::String ((int) RenderOptions::maxMaxLengthSeconds) + " seconds)").toStdString());
        options.maxLengthSeconds = seconds;
    }
};

// An option that would be ignored, or quietly applied to every item of a batch, is refused instead.
void refuseOptionsWithoutMeaning (const juce::StringArray& given, RenderOptions::Action action)
{
    // These names must be spelt as Parser::option records them, without a "=VALUE" part. Options
    // in neither list, such as --sample-rate, are accepted with and without --batch.
    static const juce::StringArray perItem { "--preset", "--state", "--params", "--set", "--random-patch",
                                             "--protect", "--seed", "--write-params" };
    static const juce::StringArray batchOnly { "--out-dir", "--jobs", "--shard" };

    // A batch is searched for the per-item names, a single render for the batch-only ones. With
    // several offenders, the first in the list's order is reported, not the first typed.
    for (const auto& name : action == RenderOptions::Action::batch ? perItem : batchOnly)
        if (given.contains (name))
            throw UsageError ((action == RenderOptions::Action::batch
                                   ? name + " cannot be used with --batch: each manifest line gives its own sound and seed, "
                                            "and each output gets its parameter file beside it (see --help)"
                                   : name + " is used only with --batch").toStdString());

    // Matters for a single render only: with --batch the loop above has already refused --protect.
    if (given.contains ("--protect") && ! given.contains ("--random-patch"))
        throw UsageError ("--protect is used only with --random-patch");
}

// Must name the same options as the branches of Parser::option that fetch a value. One left out
// here would still work as "--name value", but "--name=value" would be refused.
bool takesValue (const juce::String& name)
{
    static const juce::StringArray names { "--preset", "--state", "--set", "--params", "--write-params", "--seed",
                                           "--random-patch", "--protect", "--batch", "--out-dir",
                                           "--jobs", "--shard", "--sample-rate",
                                           "--block-size", "--channels", "--format", "--tail", "--max-length" };
    return names.contains (name);
}
} // namespace

RenderOptions parseCommandLine (const juce::StringArray& args)
{
    Parser parser;
    bool optionsEnded = false;

    for (int i = 0; i < args.size(); ++i)
    {
        const auto& arg = args[i];
        // A lone "-" counts as a file name, as does everything after "--", even text that looks
        // like an option.
        if (optionsEnded || ! arg.startsWith ("-") || arg == "-")
        {
            parser.positional.add (arg);
            continue;
        }

        // "--" ends the options, so that file names may start with a dash.
        if (arg == "--")
        {
            optionsEnded = true;
            continue;
        }

        // Only the first '=' splits: "--set=a=0.5" gives the name "--set" and the value "a=0.5".
        // The position is 0 or less only when there is no '=', as the argument starts with a dash.
        const int equals = arg.indexOfChar ('=');
        const auto name = equals > 0 ? arg.substring (0, equals) : arg;

        // Refused rather than dropped, so that "--quiet=0" does not turn quiet on.
        if (equals > 0 && ! takesValue (name))
            throw UsageError ((name + " takes no value").toStdString());

        // Runs inside the call to option, while arg, name and i are still alive, so capturing them
        // by reference is fine.
        parser.option (name, [&]() -> juce::String {
            if (equals > 0)
                return arg.substring (equals + 1);
            if (i + 1 >= args.size())
                throw UsageError ((name + " needs a value").toStdString());
            // Moving the loop's own index on keeps the value from being visited again as an
            // argument. Whatever comes next is taken, even with a leading dash: in "--preset
            // --quiet" the preset is "--quiet".
            return args[++i];
        });
    }

    auto& options = parser.options;
    // Has to wait for the end of the walk, because --batch may come after the options it rules
    // out. Help and the two lists skip it: they render nothing.
    if (options.action == RenderOptions::Action::batch || options.action == RenderOptions::Action::render)
        refuseOptionsWithoutMeaning (parser.given, options.action);
    if (options.action == RenderOptions::Action::batch)
    {
        // Names come from the manifest in a batch, so a file name on the command line has nothing
        // to apply to.
        if (options.outDir.isEmpty() || ! parser.positional.isEmpty())
            throw UsageError ("--batch takes --out-dir DIR and no file names (see --help)");
        return options;
    }
    // Help and the lists return before the file names are counted, so they work without any and
    // ignore those given.
    if (options.action != RenderOptions::Action::render)
        return options;

    if (parser.positional.size() != 2)
        throw UsageError ("expected an input MIDI file and an output WAV file (see --help)");

    options.inputFile = parser.positional[0];
    options.outputFile = parser.positional[1];
    return options;
}

int bitsPerSample (SampleFormat format) noexcept
{
    switch (format)
    {
        case SampleFormat::int16: return 16;
        case SampleFormat::int24: return 24;
        case SampleFormat::float32: return 32;
    }
    // Reached only by a value that is none of the enumerators, such as one made by a cast; the
    // function must still return something.
    return 24;
}

juce::String helpText()
{
    // Plain text that does not follow the code: the limits and defaults in it are typed by hand,
    // while the error messages above take several of theirs from RenderOptions. A changed limit,
    // default or option has to be changed here too. A closing bracket directly followed by a
    // double quote would end the raw string early.
    return R"(Usage: vornasynth-render [options] [--] IN.mid OUT.wav
       vornasynth-render --batch JOBS.jsonl --out-dir DIR [--jobs N] [--shard K/N]
       vornasynth-render --list-presets | --list-params | --help

Renders a Standard MIDI File (format 0 or 1) through VornaSynth to a WAV file.

Sound:
  --preset N|NAME     start from program N (0 = Init) or the program of that name
  --state FILE        restore a saved plug-in state block (applied after --preset)
  --set ID=VALUE      set a parameter in its own units (repeatable, applied last);
                      see --list-params for ids and ranges
  --params FILE       every parameter value from a file written by --write-params
                      (applied after --state, before --set)
  --random-patch SEED random values for the synthesiser parameters, drawn from a
                      generator seeded with SEED (applied last)
  --protect ID,...    parameters --random-patch leaves alone (only with --random-patch)
  --seed SEED         make the noise reproducible: the same seed gives the same
                      output, byte for byte (default: different noise every run)
  --write-params FILE write every parameter value as rendered (own units) and the
                      seed to a JSON file that --params reads back

Output (OUT.wav may also be a device or a pipe, such as /dev/stdout: the finished
WAV is written into it):
  --sample-rate HZ    8000 to 192000 (default 44100)
  --block-size N      samples per processing block, 1 to 16384 (default 512); the
                      samples depend on it (the decimator and the ends of releases
                      follow block boundaries), so keep it fixed where outputs must match
  --channels 1|2      mono or stereo (default 2)
  --format 16|24|32f  16-bit, 24-bit integer or 32-bit float samples (default 24)
  --tail SECONDS      time rendered after the file's end for releases and effects
                      (default 2); the render stops early once the output has been
                      silent for 0.5 s after the last MIDI event
  --max-length SECONDS  longest file rendered (default 3600, up to 604800); a
                      longer file is refused before rendering

Batch (one render per line of a JSON Lines manifest):
  --batch JOBS.jsonl  render every line: {"midi": "a.mid"} or {"notes": [[note, velocity,
                      start s, length s], ...]}, "output": "name.wav", and optionally
                      "preset", "state", "set": {"id": value}, "random": seed, "seed",
                      "sample_rate", "channels", "format", "tail"; each output gets its
                      parameter file (name.json) beside it. Names in the manifest are
                      relative to its folder. Every line is checked before it renders.
  --out-dir DIR       the folder outputs go into, created with its parents if
                      missing (required with --batch)
  --jobs N            worker threads (default: one per core)
  --shard K/N         render only the lines whose 0-based index i has i mod N = K
  --out-dir, --jobs and --shard are used only with --batch. With --batch, each line
  gives its own sound: --preset, --state, --params, --set, --random-patch, --protect,
  --seed and --write-params are refused. --sample-rate, --channels, --format and
  --tail are the defaults of every line; --block-size and --max-length apply to all.

Other:
  --list-presets      print the program numbers and names
  --list-params       print every parameter: id, name, range, default
  --quiet, -q         no progress bar and no summary
  --help, -h          this text
)";
}
} // namespace vorna::render
