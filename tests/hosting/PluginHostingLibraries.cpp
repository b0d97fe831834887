// The LV2 host libraries JUCE bundles (lilv, serd, sord, sratom, zix), for the hosting tests only.
#include <juce_audio_processors/juce_audio_processors_lv2_libs.cpp>
