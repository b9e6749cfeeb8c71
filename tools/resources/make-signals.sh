#!/bin/sh
# Synthesises the two short signals beside the gong:
#   resources/warning.mp3     the warning before time-up: a two-tone chime, high then low
#   resources/countdown.mp3   the second countdown's end: three quiet pips
# Needs Debian packages: sox, libsox-fmt-mp3 (to read the MP3 back), lame.
# The MP3s are committed, so the build never runs this; rerun it after changing a sound.
#
# Each is well under a second and unlike the gong (3.8 s of low inharmonic partials)
# and unlike the other: the chime is two bell tones a fourth apart, with a few
# harmonic partials that die within a second; the pips are a plain high tone, on and
# off. Both stay quieter than the gong: they must not be taken for the end of a round.
set -eu

root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/tools/resources/encode-mp3.sh"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

rate=44100
kbps=96

# A struck bell tone of LENGTH s on FREQ Hz: the fundamental and three partials, each
# with its own exponential decay (sox's "l" fade-out slides 100 dB, so T60 * 100/60).
#   bell OUT.wav FREQ LENGTH
bell() {
  for partial in "1.00 0 0.9" "2.00 -12 0.5" "3.01 -20 0.3" "4.10 -28 0.2"; do
    set -- $partial "$@"
    freq=$(awk -v f="$5" -v m="$1" 'BEGIN { printf "%.1f", f * m }')
    fade=$(awk -v t="$3" 'BEGIN { printf "%.3f", t * 100 / 60 }')
    sox -R -n -r "$rate" -c 1 -b 32 "$tmp/partial_$freq.wav" \
      synth "$fade" sine "$freq" vol "$2" dB fade q 0.003 fade l 0 "$fade" "$fade"
    shift 3
  done
  sox -R -m "$tmp"/partial_*.wav "$1" trim 0 "$3" gain -n -1
  rm -f "$tmp"/partial_*.wav
}

# The chime: D6 then, 0.3 s later, A5; 0.9 s with a short tail fade so that it does
# not end on a click.
bell "$tmp/high.wav" 1174.7 0.9
bell "$tmp/low.wav" 880.0 0.6
sox -R "$tmp/low.wav" "$tmp/low-late.wav" pad 0.3 0
sox -R -m "$tmp/high.wav" "$tmp/low-late.wav" "$tmp/chime.wav" \
  trim 0 0.9 fade t 0 0.9 0.15 gain -n -3
encode_mp3_at_peak "$tmp/chime.wav" "$root/resources/warning.mp3" "$kbps" -3 "$tmp"

# The pips: three of 80 ms on 1760 Hz, 70 ms apart, each faded in and out over 5 ms,
# and 50 ms of silence after the last, so that the end of the file cuts no pip.
sox -R -n -r "$rate" -c 1 -b 32 "$tmp/pip.wav" synth 0.08 sine 1760 fade q 0.005 0.08 0.005
sox -R -n -r "$rate" -c 1 -b 32 "$tmp/gap.wav" trim 0 0.07
sox -R "$tmp/pip.wav" "$tmp/gap.wav" "$tmp/pip.wav" "$tmp/gap.wav" "$tmp/pip.wav" "$tmp/pips.wav" pad 0 0.05 \
  gain -n -10
encode_mp3_at_peak "$tmp/pips.wav" "$root/resources/countdown.mp3" "$kbps" -10 "$tmp"

for out in "$root/resources/warning.mp3" "$root/resources/countdown.mp3"; do
  soxi "$out" | grep -E 'Input File|Duration'
  echo "peak $(peak_db "$out") dBFS"
done
