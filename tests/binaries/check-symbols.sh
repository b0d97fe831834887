#!/bin/sh
# check-symbols.sh BINARY [EXPORT...]
# Fails when BINARY carries plug-in hosting code (JUCE's VST3 or LV2 hosting, the LV2 host libraries)
# or, when EXPORTs are named, defines a dynamic symbol other than them or lacks one of them.
set -eu
binary="$1"
shift

[ -f "$binary" ] || { echo "no such binary: $binary"; exit 1; }

status=0
expected=$(printf '%s\n' "$@" | sort)
exported=$(nm -D --defined-only "$binary" | awk '{ print $NF }' | sort)
if [ $# -gt 0 ] && [ "$exported" != "$expected" ]; then
    echo "$binary exports:"
    printf '%s\n' "$exported"
    echo "expected exactly:"
    printf '%s\n' "$expected"
    status=1
fi

# The full symbol table (the test build keeps it) names any hosting code linked in.
symbols=$(nm -C "$binary" 2>&1)
case "$symbols" in
    *"no symbols"*) echo "$binary has no symbol table to check"; status=1 ;;
esac
hosting=$(printf '%s\n' "$symbols" | grep -E ' (lilv|serd|sord|sratom|zix)_|juce::(VST3|LV2)PluginFormat' | head -5 || true)
if [ -n "$hosting" ]; then
    echo "$binary carries plug-in hosting code, for example:"
    printf '%s\n' "$hosting"
    status=1
fi

exit $status
