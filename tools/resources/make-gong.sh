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

# An MP3 decoder puts out 1105 samples (25 ms) of near-silence before the
# first input sample: LAME's 576-sample look-ahead plus the 529-sample
# synthesis delay. Only decoders that read LAME's Info tag skip it. So the
# mix is padded to end that delay on a frame boundary, encoded without the
# bit reservoir (every frame then decodes on its own) and without the tag,
# and the two leading frames are cut off. A decoder then starts right at the
# strike; its first granule has no overlap partner and fades in over a few ms.
# 1000 rather than the exact 2304 - 1105 = 1199 samples splits the
# difference between decoders that also drop the 529-sample synthesis delay
# and those that do not: both start sounding within 5 ms.
pad=1000
encode() {
  sox -R "$tmp/mix.wav" -b 16 "$tmp/pre.wav" gain "$1" pad "${pad}s" 0
  lame --quiet -t --nores --cbr -b "$kbps" -m m --resample 44.1 "$tmp/pre.wav" "$tmp/full.mp3"
  # Frame length at 44.1 kHz is 144 * bitrate / rate bytes plus the padding
  # bit (bit 1 of the third header byte).
  skip=0
  for _ in 1 2; do
    b2=$(od -An -tu1 -j$((skip + 2)) -N1 "$tmp/full.mp3" | tr -d ' ')
    skip=$((skip + 144 * kbps * 1000 / rate + (b2 >> 1 & 1)))
  done
  tail -c +$((skip + 1)) "$tmp/full.mp3" > "$out"
}

peak() {
  sox "$out" -n stats 2>&1 | awk '/^Pk lev dB/ { print $4 }'
}

# The encoder moves the peak, and the fade-in at the start hides the mix's own
# peak (the strike, 5 ms in), so one corrective pass aims the decoded peak at
# -1 dBFS; the boost is capped so the strike itself never clips the 16-bit input.
encode 0
encode "$(awk -v p="$(peak)" 'BEGIN { g = -1 - p; if (g > 0.9) g = 0.9; printf "%.2f", g }')"

soxi "$out"
echo "peak $(peak) dBFS"
