package org.riddlebox.test;

import android.app.Activity;

/** An activity that records each service lookup before answering it. */
public abstract class CountingActivity extends Activity {
    @Override
    public final Object getSystemService(String name) {
        Recorder.serviceLookups++;
        Recorder.lastServiceName = name;
        return service(name);
    }

    protected abstract Object service(String name);
}
