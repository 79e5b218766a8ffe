#include "game/share/manager/VibrationManager.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/platform/Haptics.h"
#include "game/share/manager/SaveManager.h"

#if defined(RIDDLEBOX_JAVA_BRIDGE)
#include "engine/platform/android/JavaBridge.h"
#endif

namespace game {
namespace {

void TraceVibration() {
  engine::Trace::Emit("vibrate", {{"ms", static_cast<long long>(VibrationManager::LightVibrationMilliseconds)}});
}

#if defined(RIDDLEBOX_JAVA_BRIDGE)
// The Android side; the desktop tests declare stand-ins under the same names.
constexpr const char* PlayerClass = "org/riddlebox/engine/RiddleboxActivity";
constexpr const char* ActivityField = "currentActivity";
constexpr const char* ActivityType = "Landroid/app/Activity;";
constexpr const char* GetSystemServiceSignature = "(Ljava/lang/String;)Ljava/lang/Object;";
constexpr const char* VibratorService = "vibrator";
constexpr const char* VibrateSignature = "(J)V";

void VibrateThroughActivity() {
  try {
    // Taken in this order, so released in reverse (vibrator, activity, class), also on a throw.
    engine::JavaObject player = engine::JavaBridge::FindClass(PlayerClass);
    engine::JavaObject activity = engine::JavaBridge::GetStaticObjectField(player, ActivityField, ActivityType);
    engine::JavaObject vibrator =
        engine::JavaBridge::CallObjectMethod(activity, "getSystemService", GetSystemServiceSignature, VibratorService);
    if (vibrator.IsNull()) return;  // a device without a vibrator
    engine::JavaBridge::CallVoidMethod(vibrator, "vibrate", VibrateSignature,
                                       VibrationManager::LightVibrationMilliseconds);
    TraceVibration();
  } catch (const std::exception& e) {
    // Mostly JavaError; a feedback buzz is never worth stopping the game for.
    engine::Log::Warning(std::string("Vibration failed: ") + e.what());
  }
}
#endif

}  // namespace

bool VibrationManager::IsShakeEnabled() { return SaveManager::IsShakeEnabled(); }

void VibrationManager::LightVibrate() {
  if (!SaveManager::IsShakeEnabled()) return;
#if defined(RIDDLEBOX_JAVA_BRIDGE)
  if (engine::JavaBridge::HasEnv()) {
    VibrateThroughActivity();
    return;
  }
#endif
  engine::Haptics::Rumble(LightVibrationMilliseconds);
  TraceVibration();
}

}  // namespace game
