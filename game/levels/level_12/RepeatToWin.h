#pragma once
#include <memory>
#include <vector>

#include "engine/audio/SoundClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

/// Level 12: the lamps light up one after another, each with its note; tap them back in the
/// same order. Three rounds, each one lamp longer than the last; a wrong tap shows the round
/// again from its start. A lamp tapped while a round is shown dims and the show goes on; the
/// round is the player's from the frame its last lamp goes dark.
class RepeatToWin : public engine::Component {
 public:
  static void Describe(engine::TypeInfo& type);

  static constexpr int RoundCount = 3;
  static constexpr int FirstLength = 3;  ///< lamps in the first round; each next one adds one
  static constexpr float LeadIn = 0.8f;  ///< quiet before a round is shown
  static constexpr float LitTime = 0.45f;
  static constexpr float GapTime = 0.2f;
  static constexpr float TapGlow = 0.25f;  ///< how long a tapped lamp stays lit

  /// The lamps, each a button with a child "Glow" shown while it is lit.
  std::vector<engine::Ref<engine::SceneObject>> lamps;
  /// One per lamp, in the same order.
  std::vector<std::shared_ptr<engine::SoundClip>> notes;
  std::shared_ptr<engine::SoundClip> wrong;
  /// A lamp tapped while the round is still shown (it dims: each lamp has a UIMotion).
  std::shared_ptr<engine::SoundClip> notYet;
  /// One per round, each with a child "Done" shown once that round is repeated.
  std::vector<engine::Ref<engine::SceneObject>> roundMarks;

  static int RoundLength(int round) { return FirstLength + round; }
  /// The lamps of the whole game, in order: each round repeats the first RoundLength of them.
  const std::vector<int>& Sequence() const { return sequence; }
  int Round() const { return round; }
  /// True while a round is being shown (a tap then dims its lamp and counts for nothing).
  bool IsShowing() const { return showing; }
  bool IsWon() const { return isWin; }
  /// Taps lamp `index` as the player would (tests and the lamps' buttons).
  void TapLamp(int index);

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  void BindLamps();
  void StartShow(float leadIn);
  void Light(int index, bool on);
  void PlayNote(int index);
  void ShowRounds();
  void Win();

  std::vector<int> sequence;
  std::vector<float> glowLeft;  // per lamp: seconds it stays lit after a tap
  int round = 0;
  int entered = 0;  // lamps of this round tapped right so far
  bool showing = false;
  float showClock = 0;  // seconds into the show, the lead-in included
  float showLeadIn = 0;
  int shownLamp = -1;
  bool isWin = false;
};

}  // namespace game
