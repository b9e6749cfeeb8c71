# Sourced by make-gong.sh and make-signals.sh: MP3 encoding that starts on the first
# sample, and the decoded peak.
# Needs Debian packages: sox, libsox-fmt-mp3 (to read the MP3 back), lame.
#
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
#
#   encode_mp3 MIX.wav OUT.mp3 KBPS GAIN_DB TMPDIR    (44.1 kHz mono)
encode_mp3() {
  local mix=$1 out=$2 kbps=$3 gain=$4 tmp=$5 pad=1000 rate=44100 skip=0 b2
  sox -R "$mix" -b 16 "$tmp/pre.wav" gain "$gain" pad "${pad}s" 0
  lame --quiet -t --nores --cbr -b "$kbps" -m m --resample 44.1 "$tmp/pre.wav" "$tmp/full.mp3"
  # Frame length at 44.1 kHz is 144 * bitrate / rate bytes plus the padding
  # bit (bit 1 of the third header byte).
  for _ in 1 2; do
    b2=$(od -An -tu1 -j$((skip + 2)) -N1 "$tmp/full.mp3" | tr -d ' ')
    skip=$((skip + 144 * kbps * 1000 / rate + (b2 >> 1 & 1)))
  done
  tail -c +$((skip + 1)) "$tmp/full.mp3" > "$out"
}

# The decoded peak of an MP3, in dBFS.
peak_db() {
  sox "$1" -n stats 2>&1 | awk '/^Pk lev dB/ { print $4 }'
}

# Encodes MIX.wav into OUT.mp3 with its decoded peak at TARGET dBFS: the encoder moves
# the peak, and the fade-in at the start can hide the mix's own, so one corrective pass
# aims at it; the boost is capped so that the 16-bit input never clips.
#
#   encode_mp3_at_peak MIX.wav OUT.mp3 KBPS TARGET_DB TMPDIR
encode_mp3_at_peak() {
  local mix=$1 out=$2 kbps=$3 target=$4 tmp=$5
  encode_mp3 "$mix" "$out" "$kbps" 0 "$tmp"
  encode_mp3 "$mix" "$out" "$kbps" \
    "$(awk -v p="$(peak_db "$out")" -v t="$target" 'BEGIN { g = t - p; if (g > 0.9) g = 0.9; printf "%.2f", g }')" "$tmp"
}
