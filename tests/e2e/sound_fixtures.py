"""Sound files for the end-to-end cases, and the analysis of what a null sink recorded.

usage: sound_fixtures.py tone FILE SECONDS HZ [LEAD_SECONDS]
       sound_fixtures.py midi FILE SECONDS
       sound_fixtures.py bursts RECORDING [FROM_SECONDS]
       sound_fixtures.py plays RECORDING LENGTH EVENT...
       sound_fixtures.py heard RECORDING WITHIN EVENT...

tone writes SECONDS of a sine tone, after LEAD_SECONDS of silence (default none): the
silence splits a play that cuts off the one before it from that one in a recording.
bursts prints "start end" (seconds) of each stretch of the recording whose RMS over 20 ms
is clearly above silence, from FROM_SECONDS of the recording on (default its start).
plays matches the bursts to the EVENTs that each should start one play of a sound of
LENGTH seconds (its tone alone). An EVENT is a time in seconds on any clock shared by all
of them (the recording's own start is not known to the second), optionally followed by
":SLACK", seconds by which that event's time is uncertain (default 0). It prints one line
per event and per burst left over, then a summary; it exits 1 unless every event has a
burst of its own, starting at its time, as long as the sound, and no burst is left over.
heard takes EVENTs on the recording's own clock (to within 0.1 s) and asks less: that
sound is heard within WITHIN seconds after each, in whatever pieces. It prints one line
per event and a summary, and exits 1 unless every event was heard.
"""
import array
import math
import struct
import sys
import wave

WINDOW = 0.02  # seconds of recording per RMS value
THRESHOLD = 300.0  # about -40 dBFS: a null sink's silence is exactly 0
LATE = 0.30  # a play may start this much later than its event (delivery, start-up)
EARLY = 0.10  # or this much earlier (the events' times are taken after the fact)
WHOLE = 0.06  # a whole play is at most this much shorter or longer than the sound


def tone(path, seconds, hz, lead=0.0):
    rate = 22050
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(b"\0\0" * int(rate * lead))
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


def bursts(path, start=0.0):
    # parec writes the header's sizes only at its end: read the format from the header's
    # chunks and the samples to the end of the file, whatever the sizes say.
    data = open(path, "rb").read()
    at, rate, channels, width = 12, 0, 0, 0
    while at + 8 <= len(data):
        kind, size = data[at:at + 4], struct.unpack_from("<I", data, at + 4)[0]
        if kind == b"fmt " and at + 24 <= len(data):
            channels, rate, _, _, bits = struct.unpack_from("<HIIHH", data, at + 10)
            width = bits // 8
        if kind == b"data":
            data = data[at + 8:]
            break
        at += 8 + size
    else:
        return []  # no samples yet
    if width != 2 or channels < 1 or rate < 1:
        sys.exit("unexpected sample format: %d bytes, %d channels, %d Hz" %
                 (width, channels, rate))
    samples = array.array("h", data[:len(data) // 2 * 2])
    window = int(rate * WINDOW) * channels
    found, begin = [], None
    for i in range(int(start * rate) * channels, len(samples) - window + 1, window):
        chunk = samples[i:i + window]
        loud = math.sqrt(sum(s * s for s in chunk) / window) > THRESHOLD
        t = i / channels / rate
        if loud and begin is None:
            begin = t
        elif not loud and begin is not None:
            found.append((begin, t))
            begin = None
    if begin is not None:
        found.append((begin, len(samples) / channels / rate))
    return found


def parse_event(text):
    time, _, slack = text.partition(":")
    return float(time), float(slack or 0)


def plays(path, length, events):
    heard = bursts(path)
    # The recording's clock differs from the events' by an offset: the one under which
    # the most events meet a burst at their time (each burst's start, less each event's
    # time, is a candidate).
    def matches(offset):
        pairs, free = {}, set(range(len(heard)))
        for e, (time, slack) in enumerate(events):
            for b in sorted(free):
                late = heard[b][0] - (time + offset)
                if -EARLY - slack <= late <= LATE + slack:
                    pairs[e] = b
                    free.discard(b)
                    break
        return pairs

    best = {}
    for start, _ in heard:
        for time, _ in events:
            pairs = matches(start - time)
            if len(pairs) > len(best):
                best = pairs
    whole = 0
    for e, (time, _) in enumerate(events):
        if e not in best:
            print("event %d at %.2f s: no play" % (e + 1, time - events[0][0]))
            continue
        start, end = heard[best[e]]
        ok = abs(end - start - length) <= WHOLE
        whole += ok
        print("event %d at %.2f s: play %.2f-%.2f s of the recording, %.2f s%s" %
              (e + 1, time - events[0][0], start, end, end - start,
               "" if ok else " (the sound lasts %.2f s)" % length))
    extra = [b for b in range(len(heard)) if b not in best.values()]
    for b in extra:
        print("burst %.2f-%.2f s of the recording: no event of its own" % heard[b])
    print("%d of %d events heard whole, %d bursts in all" % (whole, len(events), len(heard)))
    return whole == len(events) and not extra


def heard(path, within, events):
    found = bursts(path)
    count = 0
    for e, (time, slack) in enumerate(events):
        begin, end = time - EARLY - slack, time + within + slack
        hits = [b for b in found if b[0] < end and b[1] > begin]
        count += bool(hits)
        print("event %d at %.2f s: %s" % (e + 1, time, "sound at %.2f s" % max(hits[0][0], begin)
                                          if hits else "nothing within %.2f s" % within))
    print("%d of %d events heard, %d bursts in all" % (count, len(events), len(found)))
    return count == len(events)


if sys.argv[1] == "tone":
    tone(sys.argv[2], float(sys.argv[3]), float(sys.argv[4]),
         float(sys.argv[5]) if len(sys.argv) > 5 else 0.0)
elif sys.argv[1] == "midi":
    midi(sys.argv[2], float(sys.argv[3]))
elif sys.argv[1] == "bursts":
    for a, b in bursts(sys.argv[2], float(sys.argv[3]) if len(sys.argv) > 3 else 0.0):
        print("%.2f %.2f" % (a, b))
elif sys.argv[1] == "heard":
    sys.exit(0 if heard(sys.argv[2], float(sys.argv[3]),
                        [parse_event(e) for e in sys.argv[4:]]) else 1)
elif sys.argv[1] == "plays":
    sys.exit(0 if plays(sys.argv[2], float(sys.argv[3]),
                        [parse_event(e) for e in sys.argv[4:]]) else 1)
else:
    sys.exit(__doc__)
