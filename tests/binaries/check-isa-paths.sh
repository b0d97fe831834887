#!/bin/sh
# check-isa-paths.sh BINARY
# Fails when BINARY holds AVX (VEX-encoded) instructions outside the render paths chosen at run time
# for CPUs that have AVX2: anywhere else such code would crash a CPU without it.
set -eu
binary="$1"
[ -f "$binary" ] || { echo "no such binary: $binary"; exit 1; }

found=$(objdump -d --no-show-raw-insn -C "$binary" | awk '
    /^[0-9a-f]+ <.*>:$/ { name = $0; sub(/^[0-9a-f]+ </, "", name); sub(/>:$/, "", name); next }
    /^ *[0-9a-f]+:\t/ {
        split($0, parts, "\t"); mnemonic = parts[2]; sub(/ .*/, "", mnemonic)
        if (mnemonic ~ /^v(mov|add|sub|mul|div|sqrt|max|min|cmp|and|or|xor|cvt|unpck|shuf|perm|blend|broadcast|insert|extract|zero|p[a-z]|fn?m|gather|round|test|ucomi|comi|hadd|hsub|dp|mask)/)
            count[name]++
    }
    END { for (name in count) print count[name] "\t" name }')

paths=$(printf '%s\n' "$found" | grep -E 'Avx2|xsimd::avx2' || true)
outside=$(printf '%s\n' "$found" | grep -v -E 'Avx2|xsimd::avx2' | grep . || true)

if [ -z "$paths" ]; then
    echo "$binary: no AVX2 render path found (is it built with its symbols?)"
    exit 1
fi
if [ -n "$outside" ]; then
    echo "$binary: AVX instructions outside the AVX2 paths (count, function):"
    printf '%s\n' "$outside" | head -20
    exit 1
fi
