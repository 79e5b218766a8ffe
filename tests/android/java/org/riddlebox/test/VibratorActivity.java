package org.riddlebox.test;

/** A phone with a vibrator, reached only under the service name "vibrator". */
public class VibratorActivity extends CountingActivity {
    @Override
    protected Object service(String name) {
        return "vibrator".equals(name) ? new RecordingVibrator() : null;
    }
}
