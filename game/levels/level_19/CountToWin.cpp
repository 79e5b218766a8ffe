/*
 * Runs a number keypad: taps build up a string of digits, and enter compares it with the answer.
 * OnFirstFrame ties the buttons to the same public handlers that other code may call, so the
 * handlers check for themselves whether keys are taken at all. The string in entered is the one
 * state they share, and ShowEntered must follow each change to it, or the display shows old
 * digits.
 */
#include "game/levels/level_19/CountToWin.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIMotion.h"
#include "engine/ui/UIText.h"
#include "game/share/core/CallService.h"
#include "game/share/manager/AudioManager.h"
#include "game/share/screens/LevelUIManager.h"
#include "game/share/ui/RefusedTap.h"

namespace game {
using engine::SceneObject;

void CountToWin::Describe(engine::TypeInfo& type) {
  type.Field("press", &CountToWin::press)
      .Field("right", &CountToWin::right)
      .Field("wrong", &CountToWin::wrong)
      .Field("refuse", &CountToWin::refuse)
      .Field("digitKeys", &CountToWin::digitKeys)
      .Field("clearKey", &CountToWin::clearKey)
      .Field("enterKey", &CountToWin::enterKey)
      .Field("display", &CountToWin::display)
      .Field("answer", &CountToWin::answer);
}

namespace {
/// Calls `fn` on each tap of the button on `key`; false when the key has none.
template <typename Fn>
bool OnTap(SceneObject* key, engine::Ref<CountToWin> self, Fn fn) {
  // The callback holds a Ref and tests it at the tap, so a button that outlives this component
  // calls nothing.
  auto* button = key ? key->Get<engine::UIButton>() : nullptr;
  if (!button) return false;
  button->onTap.Add([self, fn] {
    if (self) fn(*self.Get());
  });
  return true;
}
}  // namespace

void CountToWin::OnFirstFrame() {
  engine::Ref<CountToWin> self(this);
  bool wired = digitKeys.size() == 10;
  // The position in the list is the digit typed, so the order of digitKeys matters. The &= still
  // calls OnTap after an earlier key has failed, so one bad key does not leave the others dead.
  for (int32_t d = 0; d < static_cast<int32_t>(digitKeys.size()); ++d)
    wired &= OnTap(digitKeys[d].Get(), self, [d](CountToWin& c) { c.PressDigit(d); });
  wired &= OnTap(clearKey.Get(), self, [](CountToWin& c) { c.PressClear(); });
  wired &= OnTap(enterKey.Get(), self, [](CountToWin& c) { c.PressEnter(); });
  if (!wired) engine::Log::Error("CountToWin needs ten digit keys, a clear key and an enter key, each a UIButton.");
  ShowEntered();
}

bool CountToWin::TakesKeys() const { return !isWin && !LevelUIManager::IsPointerOverLevelUI(); }

void CountToWin::PressDigit(int32_t digit) {
  // The range check keeps the character made below a real digit, also when the list holds more
  // than ten keys.
  if (!TakesKeys() || digit < 0 || digit > 9) return;
  // A full display keeps what it has, and shakes: the extra digit did not go in.
  if (entered.size() >= MaxDigits) {
    Refuse();
    return;
  }
  PlaySound(press);
  entered += static_cast<char>('0' + digit);
  ShowEntered();
}

void CountToWin::PressClear() {
  if (!TakesKeys()) return;
  PlaySound(press);
  entered.clear();
  ShowEntered();
}

void CountToWin::PressEnter() {
  if (!TakesKeys()) return;
  // Enter on nothing is refused before the comparison, because Number turns an empty string into
  // "0" and would match an answer of 0.
  if (entered.empty()) {
    Refuse();
    return;
  }
  // Compared as text: "012" becomes "12" and matches an answer of 12. With three digits at most,
  // an answer must lie between 0 and 999 to be reachable.
  if (Number(entered) == std::to_string(answer)) {
    // Set before the level is told, so that TakesKeys turns down further keys and the winning
    // number stays on the display.
    isWin = true;
    PlaySound(right);
    CallService(LevelUIManager::Instance, &LevelUIManager::win);
    return;
  }
  PlaySound(wrong);
  entered.clear();
  ShowEntered();
  if (auto* motion = display ? display->Get<engine::UIMotion>() : nullptr) motion->Play(engine::MotionKind::Shake);
}

std::string CountToWin::Number(const std::string& digits) {
  // "012" is twelve, as a player means it.
  size_t first = digits.find_first_not_of('0');
  // "007" gives "7"; "000" has no other digit to start from and gives "0".
  return first == std::string::npos ? "0" : digits.substr(first);
}

void CountToWin::Refuse() { RefusedTap::Answer(display.Get(), engine::MotionKind::Shake, refuse); }

void CountToWin::ShowEntered() {
  auto* text = display ? display->GetInTree<engine::UIText>() : nullptr;
  if (text) text->SetText(entered.empty() ? "-" : entered);
}

void CountToWin::PlaySound(const std::shared_ptr<engine::SoundClip>& clip) {
  CallService(AudioManager::Instance, &AudioManager::PlayCustomSound, clip);
}

}  // namespace game
