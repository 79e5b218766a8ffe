#pragma once
#include <array>
#include <memory>
#include <vector>

#include "engine/audio/SoundClip.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/share/screens/DelayedWin.h"

namespace game {

/// Level 13: a picture cut into a 3x3 grid with its last piece missing, shuffled at least
/// twenty slides from whole; tap a piece beside the gap to slide it in. Put the picture together
/// and the missing piece comes back.
class SlideToWin : public engine::Component {
 public:
  static void Describe(engine::TypeInfo& type);

  static constexpr int Side = 3;
  static constexpr int Cells = Side * Side;
  static constexpr float SlideTime = 0.12f;
  static constexpr float WinDelay = 0.6f;  ///< the whole picture shows a moment before the win

  /// The nine pieces in picture order (row by row from the top left), each a button; the last
  /// is the missing piece, hidden until the picture is whole.
  std::vector<engine::Ref<engine::SceneObject>> pieces;
  /// Distance between the centres of two neighbouring cells, in the board's units.
  float cellSize = 120;
  /// Slides the shuffle makes at least from the whole picture at the start (never one straight
  /// back).
  int shuffleMoves = 40;
  /// The walk goes on until the picture is at least this many slides from whole (taken as 31,
  /// the farthest any board is, when more; the walk takes long to find boards past 26).
  int fewestSlides = 20;
  std::shared_ptr<engine::SoundClip> slide;
  std::shared_ptr<engine::SoundClip> done;

  /// The cell (row by row from the top left) each piece stands in; the missing piece's is the gap.
  const std::array<int, Cells>& CellOf() const { return cellOf; }
  int Gap() const { return cellOf[Cells - 1]; }
  bool IsSolved() const;
  bool IsWon() const { return win.Won(); }
  /// Slides piece `piece` into the gap when it stands beside it; false when it does not.
  bool TapPiece(int piece);
  /// Where a cell's centre lies on the board.
  engine::Vec2 CellCentre(int cell) const;
  /// Puts the pieces in these cells at once (tests): one distinct cell per piece.
  void Arrange(const std::array<int, Cells>& cells);
  /// The cells of a board shuffled from the whole picture by a walk of the gap of at least `walk`
  /// slides, never one straight back, that ends at least `fewest` slides from whole. Draws from
  /// engine::Random, so a seed gives one board.
  static std::array<int, Cells> Shuffled(int walk, int fewest);

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  void PlaceAll();
  void FinishSlide();
  static bool Beside(int a, int b);

  std::array<int, Cells> cellOf{};
  int sliding = -1;  // the piece on its way, or -1
  engine::Vec2 slideFrom{0, 0};
  float slideClock = 0;
  DelayedWin win;  // begun once solved
};

}  // namespace game
