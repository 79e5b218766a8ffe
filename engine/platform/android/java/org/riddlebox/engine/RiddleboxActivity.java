package org.riddlebox.engine;

import android.app.Activity;
import android.os.Bundle;

import org.libsdl.app.SDLActivity;

/**
 * The game's Android player: SDL's activity, plus the handle native code reads through JNI to
 * reach system services (the vibrator). Vibrating needs android.permission.VIBRATE in the
 * application's manifest.
 */
public class RiddleboxActivity extends SDLActivity {
    /** The running activity, or null while none is alive. Read by native code on SDL's thread. */
    public static volatile Activity currentActivity;

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        super.onCreate(savedInstanceState);
        currentActivity = this;
    }

    @Override
    protected void onDestroy() {
        // A recreated activity may already have taken the slot.
        if (currentActivity == this) {
            currentActivity = null;
        }
        super.onDestroy();
    }

    @Override
    protected String[] getLibraries() {
        return new String[] {"SDL2", "SDL2_image", "SDL2_ttf", "SDL2_mixer", "main"};
    }
}
