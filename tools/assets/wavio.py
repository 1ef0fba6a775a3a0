"""Writing the generators' output: mono 16-bit WAV, normalised to a chosen peak."""
import array
import wave


def write_mono16(path, samples, rate, peak):
    """Scales the samples so the loudest reaches `peak` (0..1) and writes them."""
    scale = peak / max(abs(v) for v in samples)
    pcm = array.array("h", (int(round(v * scale * 32767)) for v in samples))
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(pcm.tobytes())
