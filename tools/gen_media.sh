#!/usr/bin/env bash
# Regenerates the game's music, poison sound and win clip into assets/, then checks them.
# The outputs are committed; CI does not run this. Needs python3, sox, vorbis-tools, ffmpeg.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
assets="${1:-$here/../assets}"
for tool in python3 sox oggenc ffmpeg ffprobe; do
  command -v "$tool" >/dev/null || { echo "gen_media: needs $tool (apt-get install sox vorbis-tools ffmpeg)" >&2; exit 1; }
done
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$assets/Music" "$assets/Video"

echo "== Music/BkMusic.ogg"
python3 "$here/gen_music.py" "$work/BkMusic.wav"
python3 "$here/encode_loop.py" "$work/BkMusic.wav" "$assets/Music/BkMusic.ogg" 8

echo "== Music/Bomb.ogg"
python3 "$here/gen_bomb.py" "$work/Bomb.wav"
oggenc -Q -s 2 -q 5 -o "$assets/Music/Bomb.ogg" "$work/Bomb.wav"

echo "== Video/Win.ogv"
python3 "$here/gen_win_clip.py" "$assets/Video/Win.ogv"

echo "== checks"
for f in Music/BkMusic.ogg Music/Bomb.ogg; do
  ffprobe -v error -show_entries stream=codec_name,channels,sample_rate,duration_ts,duration -of compact "$assets/$f"
done
ffprobe -v error -count_frames -show_entries stream=codec_name,width,height,pix_fmt,r_frame_rate,nb_read_frames,duration \
  -of compact "$assets/Video/Win.ogv"
python3 "$here/check_loop.py" "$assets/Music/BkMusic.ogg"
ls -l "$assets/Music/BkMusic.ogg" "$assets/Music/Bomb.ogg" "$assets/Video/Win.ogv"
