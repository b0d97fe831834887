#include "editor/scale/ScaleMemory.h"

// The editors the tests build open at 100 % and remember nothing, whatever size the person
// running them last picked; tests of the memory give it a file of their own.
namespace
{
const bool userScaleSetAside = []
{
    ScaleMemory::setUserSettingsFile (juce::File());
    return true;
}();
} // namespace
