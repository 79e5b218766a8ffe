package org.riddlebox.test;

/** What the stand-ins were asked to do; the native tests read and reset it through JNI. */
public final class Recorder {
    public static int serviceLookups;
    public static String lastServiceName;
    public static int vibrations;
    public static long lastMilliseconds;

    private Recorder() {}

    public static void reset() {
        serviceLookups = 0;
        lastServiceName = null;
        vibrations = 0;
        lastMilliseconds = 0;
    }
}
