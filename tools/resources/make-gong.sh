#!/bin/sh
# Synthesises resources/gong.mp3, the end-of-bout signal.
# Needs Debian packages: sox, libsox-fmt-mp3 (to read the MP3 back), lame.
# The MP3 is committed, so the build never runs this; rerun it after changing the sound.
#
# A gong is a handful of inharmonic partials; the low ones ring longest and the
# high ones die fast, which is what makes it sound metallic rather than tonal.
# Each partial gets its own exponential decay: sox's "l" fade-out is a straight
# 100 dB slide in level, so a fade length of T60 * 100/60 decays by 60 dB in T60.
set -eu

root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/tools/resources/encode-mp3.sh"
out="$root/resources/gong.mp3"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

rate=44100
length=3.8
kbps=96

# frequency (Hz), level (dB), T60 (s), start phase (% of a cycle). The
# 110.7 Hz twin beats slowly against the fundamental, the shimmer a real gong
# has. Spread phases keep the partials from peaking together at the strike.
partials='
110.0   0   4.5    0
110.7  -7   4.5    0
233.0  -2   3.6   37
371.0  -5   2.8   71
512.0  -8   2.2   13
680.0 -10   1.6   89
913.0 -14   1.1   29
1247.0 -19  0.7   61
1630.0 -23  0.5    7
2140.0 -27  0.35  43
'

# -R everywhere: fixed seeds for the noise and the dither, so reruns give the same file.
echo "$partials" | awk 'NF == 4' | while read -r freq level t60 phase; do
  fade=$(awk -v t="$t60" 'BEGIN { printf "%.3f", t * 100 / 60 }')
  sox -R -n -r "$rate" -c 1 -b 32 "$tmp/p_$freq.wav" \
    synth "$fade" sine "$freq" 0 "$phase" vol "$level" dB fade q 0.002 fade l 0 "$fade" "$fade"
done

# The mallet's thud: a short burst of band-limited noise that gives the strike
# its edge before the partials take over.
sox -R -n -r "$rate" -c 1 -b 32 "$tmp/strike.wav" \
  synth 0.12 pinknoise sinc 150-2500 vol -14 dB fade q 0.001 0.12 0.11

# Mix, cut to length with a short tail fade so it does not end on a click, and
# drop any leading silence so playback starts on the strike.
sox -R -m "$tmp"/p_*.wav "$tmp/strike.wav" "$tmp/mix.wav" \
  trim 0 "$length" fade t 0 "$length" 0.4 \
  silence 1 0.001 0.05% gain -n -1

# Aimed at -1 dBFS: the fade-in at the start hides the mix's own peak (the
# strike, 5 ms in).
encode_mp3_at_peak "$tmp/mix.wav" "$out" "$kbps" -1 "$tmp"

soxi "$out"
echo "peak $(peak_db "$out") dBFS"
