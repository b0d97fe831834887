#!/bin/sh
# validate-lv2.sh BUNDLE
# Checks the LV2 bundle's Turtle files with lv2_validate against the LV2 vocabularies installed on the machine
# (Debian's lv2-dev, with sordi's sord_validate), and the metadata the build writes itself: no
# empty e-mail address, a licence, and a version hosts read as a stable release (even minor).
set -eu
bundle="$1"
status=0

command -v lv2_validate >/dev/null || { echo "lv2_validate is missing (./scripts/deps installs lv2-dev and sordi)"; exit 1; }

# What lv2_validate reports about the parts JUCE's LV2 generator writes (listed in the README):
# the UI's untyped extension data and features, the presets' "Program" state property, the
# enumeration and toggle properties written on parameters, doap terms on a plug-in not typed
# as a doap:Project.
juce_reports='ExtensionData> .*vornasynth:UI |Feature> .*vornasynth:UI |vornasynth:Program> has no label|undefined property .*vornasynth:Program |lv2core#Port> .*lv2core#portProperty |doap#Project> .*doap#(maintainer|release) '

# One line per report: the "error:" or "warning:" line joined with the subject, property and object below it.
reports=$(lv2_validate "$bundle"/*.ttl 2>&1 | awk '
    /^$/ { next }
    /^(error|warning):/ { if (record != "") print record; record = $0; next }
    /^[ \t]/ && record != "" { sub (/^[ \t]+/, ""); record = record " " $0; next }
    { if (record != "") print record; record = "" }
    END { if (record != "") print record }')
juce=$(printf '%s\n' "$reports" | grep -cE "$juce_reports" || true)
ours=$(printf '%s\n' "$reports" | grep -vE "$juce_reports" | grep -v '^$' || true)
echo "lv2_validate: $juce reports on what JUCE's generator writes"
if [ -n "$ours" ]; then
    echo "lv2_validate reports:"
    printf '%s\n' "$ours"
    status=1
fi

dsp="$bundle/dsp.ttl"
if grep -q 'foaf:mbox <>' "$dsp"; then echo "$dsp gives the bundle's own file as the e-mail address"; status=1; fi
grep -q 'doap:license <' "$dsp" || { echo "$dsp has no licence"; status=1; }
minor=$(sed -n 's/.*lv2:minorVersion \([0-9]*\).*/\1/p' "$dsp" | head -1)
if [ -z "$minor" ] || [ "$minor" -eq 0 ] || [ $((minor % 2)) -ne 0 ]; then
    echo "$dsp: lv2:minorVersion '$minor' reads as an unstable release"
    status=1
fi

exit $status
