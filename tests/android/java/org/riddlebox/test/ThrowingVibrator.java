package org.riddlebox.test;

/** A vibrator service that fails as a busy or revoked one does. */
public class ThrowingVibrator {
    public void vibrate(long milliseconds) {
        throw new IllegalStateException("vibrator is busy");
    }
}
