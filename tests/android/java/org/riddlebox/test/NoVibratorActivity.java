package org.riddlebox.test;

/** A device without a vibrator service. */
public class NoVibratorActivity extends CountingActivity {
    @Override
    protected Object service(String name) {
        return null;
    }
}
