package org.riddlebox.test;

/** An activity that answers "vibrator" with an object that has no vibrate method. */
public class WrongServiceActivity extends CountingActivity {
    @Override
    protected Object service(String name) {
        return "not a vibrator";
    }
}
