#!/usr/bin/env bash
# Regenerates the game's music, sounds and win clip into assets/, then checks them.
# The outputs are committed; CI does not run this. Needs python3, sox, vorbis-tools, ffmpeg
# (tools/deps.sh --media).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
assets="${1:-$here/../../assets}"
for tool in python3 sox oggenc ffmpeg ffprobe; do
  command -v "$tool" >/dev/null || { echo "gen_media: needs $tool (apt-get install sox vorbis-tools ffmpeg)" >&2; exit 1; }
done
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$assets/Music" "$assets/Video"

# The duel's loop per level: BkMusic (level 1), BkMusic2, BkMusic3. Levels 2 and 3 and the
# menu theme at Vorbis quality -1 (about 32 kbit/s mono, 25% less to download): their coding
# noise measured at most 2.2 dB above quality 0's in each band up to 12 kHz. Level 1 stays at 0.
for level in 1 2 3; do
  name=BkMusic$level; quality=-1
  if [ "$level" = 1 ]; then name=BkMusic; quality=0; fi
  echo "== Music/$name.ogg"
  python3 "$here/gen_music.py" "$work/$name.wav" "$level"
  python3 "$here/encode_loop.py" "$work/$name.wav" "$assets/Music/$name.ogg" "$quality"
done

echo "== Music/Bomb.ogg"
python3 "$here/gen_bomb.py" "$work/Bomb.wav"
oggenc -Q -s 2 -q 5 -o "$assets/Music/Bomb.ogg" "$work/Bomb.wav"

echo "== Music/MenuMusic.ogg"
python3 "$here/gen_menu_music.py" "$work/MenuMusic.wav"
python3 "$here/encode_loop.py" "$work/MenuMusic.wav" "$assets/Music/MenuMusic.ogg" -1

echo "== Music/<sound>.ogg"
python3 "$here/gen_sounds.py" "$work/sounds"
sounds=()
for wav in "$work"/sounds/*.wav; do
  name="$(basename "$wav" .wav)"
  oggenc -Q -s 7 -q 4 -o "$assets/Music/$name.ogg" "$wav"
  sounds+=("Music/$name.ogg")
done

echo "== Video/Win.ogv, Video/Win1080.ogv"
python3 "$here/gen_win_clip.py" "$assets/Video/Win.ogv"
# Drawn at 1080x1920 for windows that size, so it is not scaled up twice; quality 3 (645 KB)
# where 2 bands the halo visibly. The browser's download takes only the smaller one.
python3 "$here/gen_win_clip.py" "$assets/Video/Win1080.ogv" 3 3

echo "== checks"
for f in Music/BkMusic.ogg Music/BkMusic2.ogg Music/BkMusic3.ogg Music/MenuMusic.ogg Music/Bomb.ogg "${sounds[@]}"; do
  ffprobe -v error -show_entries stream=codec_name,channels,sample_rate,duration_ts,duration -of compact "$assets/$f"
done
ffprobe -v error -count_frames -show_entries stream=codec_name,width,height,pix_fmt,r_frame_rate,nb_read_frames,duration \
  -of compact "$assets/Video/Win.ogv" "$assets/Video/Win1080.ogv"
for loop in BkMusic BkMusic2 BkMusic3; do python3 "$here/../check/check_loop.py" "$assets/Music/$loop.ogg"; done
python3 "$here/../check/check_loop.py" "$assets/Music/MenuMusic.ogg"
python3 "$here/../check/mix_check.py" "$assets/Music"
ls -l "$assets/Music" "$assets/Video"
