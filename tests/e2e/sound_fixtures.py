"""Sound files for the end-to-end cases: a sine tone as a wave file, and a MIDI file of a
few piano notes.

usage: sound_fixtures.py tone FILE SECONDS HZ
       sound_fixtures.py midi FILE SECONDS
"""
import math
import struct
import sys
import wave


def tone(path, seconds, hz):
    rate = 22050
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(b"".join(
            struct.pack("<h", int(16000 * math.sin(i * 2 * math.pi * hz / rate)))
            for i in range(int(rate * seconds))))


def midi(path, seconds):
    # Format 0, 480 ticks a quarter note at the default 120 beats a minute: 960 ticks a
    # second. Quarter notes one after the other, each note on at once after the last off.
    events = bytearray([0x00, 0xC0, 0x00])  # program 0: the piano
    notes = [60, 64, 67, 72]
    for i in range(int(seconds * 2)):
        note = notes[i % len(notes)]
        events += bytes([0x00, 0x90, note, 100])
        events += bytes([0x83, 0x60, 0x80, note, 0])  # 480 ticks later
    events += bytes([0x00, 0xFF, 0x2F, 0x00])
    with open(path, "wb") as f:
        f.write(b"MThd" + struct.pack(">IHHH", 6, 0, 1, 480))
        f.write(b"MTrk" + struct.pack(">I", len(events)) + events)


if sys.argv[1] == "tone":
    tone(sys.argv[2], float(sys.argv[3]), float(sys.argv[4]))
elif sys.argv[1] == "midi":
    midi(sys.argv[2], float(sys.argv[3]))
else:
    sys.exit(__doc__)
