#!/bin/sh
# check-lv2-preset-order.sh BUNDLE PRESETS
# Hosts list LV2 presets sorted by label: the factory presets' labels in the bundle's manifest must
# already be in that order ("Preset 2" before "Preset 10"), and all PRESETS of them must be there.
set -eu
manifest="$1/manifest.ttl"
[ -f "$manifest" ] || { echo "no manifest: $manifest"; exit 1; }

labels=$(grep -o 'rdfs:label "Preset [^"]*"' "$manifest" | sed 's/^rdfs:label //')
count=$(printf '%s\n' "$labels" | grep -c .)
if [ "$count" -ne "$2" ]; then
    echo "expected $2 preset labels, found $count"
    exit 1
fi
if [ "$labels" != "$(printf '%s\n' "$labels" | LC_ALL=C sort)" ]; then
    echo "preset labels do not sort in their program order:"
    printf '%s\n' "$labels"
    exit 1
fi
