package org.riddlebox.engine;

import android.app.Activity;

/** Desktop stand-in for the Android player class: only the field native code reads. */
public class RiddleboxActivity {
    public static Activity currentActivity;
}
