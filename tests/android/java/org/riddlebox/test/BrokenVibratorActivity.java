package org.riddlebox.test;

/** An activity whose vibrator throws when asked to vibrate. */
public class BrokenVibratorActivity extends CountingActivity {
    @Override
    protected Object service(String name) {
        return new ThrowingVibrator();
    }
}
