package android.app;

/**
 * Desktop stand-in for the platform's activity, so native code reads the player's field with the
 * same type signature as on a phone.
 */
public class Activity {
    public Object getSystemService(String name) {
        return null;
    }
}
