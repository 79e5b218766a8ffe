package org.riddlebox.test;

/** A vibrator service that records each vibration. */
public class RecordingVibrator {
    public void vibrate(long milliseconds) {
        Recorder.vibrations++;
        Recorder.lastMilliseconds = milliseconds;
    }
}
