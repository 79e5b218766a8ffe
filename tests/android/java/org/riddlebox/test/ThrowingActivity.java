package org.riddlebox.test;

/** An activity whose service lookup throws: with a message for "vibrator", without one otherwise. */
public class ThrowingActivity extends CountingActivity {
    @Override
    protected Object service(String name) {
        if ("vibrator".equals(name)) {
            throw new SecurityException("vibrator needs the VIBRATE permission");
        }
        throw new UnsupportedOperationException();
    }
}
