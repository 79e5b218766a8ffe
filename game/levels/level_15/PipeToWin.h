#pragma once
#include <memory>
#include <vector>

#include "engine/audio/SoundClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "game/share/screens/DelayedWin.h"

namespace game {

/// Level 15: a square of pipe pieces between a tap on the left and a dry flower on the right;
/// each tap on a piece turns it a quarter clockwise. Water runs through every piece joined to
/// the tap; when it reaches the flower's side, the flower drinks and the level is won.
class PipeToWin : public engine::Component {
 public:
  static void Describe(engine::TypeInfo& type);

  /// Openings of a piece, as bits.
  enum Side : int { North = 1, East = 2, South = 4, West = 8 };
  /// What a piece is: its openings before any turn.
  enum Kind : int { Empty = 0, Straight = 1, Corner = 2, Tee = 3 };
  static constexpr float TurnTime = 0.15f;
  static constexpr float WinDelay = 0.8f;  ///< the water reaches the flower before the win

  /// The pieces row by row from the top left, `side` to a row, each a button.
  std::vector<engine::Ref<engine::SceneObject>> pieces;
  int side = 4;
  /// Per piece: its Kind, and its quarter turns clockwise at the start.
  std::vector<int32_t> kinds;
  std::vector<int32_t> turns;
  /// The row whose first piece the water enters from the west, and the row whose last piece
  /// must let it out to the east, where the flower is.
  int sourceRow = 1;
  int drainRow = 3;
  /// Per Kind (Straight, Corner, Tee): the dry and the wet picture.
  std::vector<std::shared_ptr<engine::Sprite>> drySprites;
  std::vector<std::shared_ptr<engine::Sprite>> wetSprites;
  engine::Ref<engine::SceneObject> flower;  ///< its child "Bloom" shows once it drinks
  std::shared_ptr<engine::SoundClip> turn;
  std::shared_ptr<engine::SoundClip> flow;

  /// The openings of a kind after `quarterTurns` clockwise.
  static int Openings(int kind, int quarterTurns);
  int Turns(int index) const { return turns[index]; }
  /// Pieces the water reaches from the tap.
  const std::vector<bool>& Wet() const { return wet; }
  bool ReachesDrain() const { return reachesDrain; }
  bool IsWon() const { return win.Won(); }
  /// Turns piece `index` a quarter clockwise as a tap does.
  void TurnPiece(int index);

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  void Flow();
  void Show(int index, bool animate);

  std::vector<bool> wet;
  std::vector<float> shownAngle;  // per piece: its angle on screen, easing towards its turns
  bool reachesDrain = false;
  DelayedWin win;  // begun once solved
};

}  // namespace game
