#include "game/levels/level_13/SlideToWin.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIRect.h"
#include "game/levels/level_13/SlideDistance.h"
#include "game/share/core/CallService.h"
#include "game/share/manager/AudioManager.h"
#include "game/share/screens/LevelUIManager.h"

namespace game {
using engine::SceneObject;
using engine::Vec2;

void SlideToWin::Describe(engine::TypeInfo& type) {
  type.Field("pieces", &SlideToWin::pieces)
      .Field("cellSize", &SlideToWin::cellSize)
      .Field("shuffleMoves", &SlideToWin::shuffleMoves)
      .Field("fewestSlides", &SlideToWin::fewestSlides)
      .Field("slide", &SlideToWin::slide)
      .Field("done", &SlideToWin::done);
}

void SlideToWin::OnFirstFrame() {
  if (static_cast<int>(pieces.size()) != Cells) {
    engine::Log::Error("SlideToWin needs " + std::to_string(Cells) + " pieces; the level cannot be played.");
    return;
  }
  cellOf = Shuffled(shuffleMoves, fewestSlides);
  if (pieces[Cells - 1]) pieces[Cells - 1]->SetShown(false);
  PlaceAll();
  engine::Ref<SlideToWin> self(this);
  for (int i = 0; i < Cells - 1; ++i) {
    auto* button = pieces[i] ? pieces[i]->Get<engine::UIButton>() : nullptr;
    if (!button) continue;
    button->onTap.Add([self, i] {
      if (self && !LevelUIManager::IsPointerOverLevelUI()) self->TapPiece(i);
    });
  }
}

// Row and column distances must add up to 1. Cells 2 and 3 are neighbours in number but not on the
// board: 1 + 2 = 3.
bool SlideToWin::Beside(int a, int b) {
  int ra = a / Side, ca = a % Side, rb = b / Side, cb = b % Side;
  return std::abs(ra - rb) + std::abs(ca - cb) == 1;
}

std::array<int, SlideToWin::Cells> SlideToWin::Shuffled(int walk, int fewest) {
  std::array<int, Cells> cells{};
  for (int i = 0; i < Cells; ++i) cells[i] = i;
  // A walk of the gap that never steps straight back, so that it really goes somewhere; it goes
  // on past its length until the picture is at least `fewest` slides from whole (a walk can wind
  // back near its start), so a few lucky taps never solve it. A walk from the whole picture
  // always leaves a board that can be put together.
  // No board is more than 31 slides from whole: a walk asked for more would never end.
  fewest = std::clamp(fewest, 0, SlideDistance::Farthest);
  int previous = -1;
  for (int move = 0; move < walk || SlideDistance::WithinSlides(cells, std::max(fewest - 1, 0)); ++move) {
    const int gap = cells[Cells - 1];
    std::vector<int> options;
    for (int cell = 0; cell < Cells; ++cell)
      if (Beside(cell, gap) && cell != previous) options.push_back(cell);
    int to = options[engine::Random::Int(0, static_cast<int>(options.size()))];
    int piece = static_cast<int>(std::find(cells.begin(), cells.end(), to) - cells.begin());
    previous = gap;
    cells[piece] = gap;
    cells[Cells - 1] = to;
  }
  return cells;
}

bool SlideToWin::IsSolved() const {
  for (int i = 0; i < Cells; ++i)
    if (cellOf[i] != i) return false;
  return true;
}

Vec2 SlideToWin::CellCentre(int cell) const {
  // The middle cell is the origin and y grows upwards. With cellSize 120, cell 0 lies at (-120,
  // 120) and cell 5 at (120, 0).
  return {(static_cast<float>(cell % Side) - 1) * cellSize, (1 - static_cast<float>(cell / Side)) * cellSize};
}

void SlideToWin::PlaceAll() {
  for (int i = 0; i < Cells; ++i)
    if (auto* rect = pieces[i] ? pieces[i]->Get<engine::UIRect>() : nullptr) rect->SetOffset(CellCentre(cellOf[i]));
}

void SlideToWin::Arrange(const std::array<int, Cells>& cells) {
  // Ends a running slide first, or OnFrame would go on moving that piece after it is placed.
  FinishSlide();
  cellOf = cells;
  PlaceAll();
}

bool SlideToWin::TapPiece(int piece) {
  if (win.Started() || piece < 0 || piece >= Cells - 1 || !Beside(cellOf[piece], Gap())) return false;
  FinishSlide();  // a quick second tap does not wait for the first slide
  auto* rect = pieces[piece] ? pieces[piece]->Get<engine::UIRect>() : nullptr;
  slideFrom = rect ? rect->Offset() : CellCentre(cellOf[piece]);
  // From here the move counts, although the piece has yet to travel; slideFrom was read beforehand
  // for that reason.
  std::swap(cellOf[piece], cellOf[Cells - 1]);
  // The missing piece, hidden, waits in the gap: that is where it comes back.
  if (auto* missing = pieces[Cells - 1] ? pieces[Cells - 1]->Get<engine::UIRect>() : nullptr)
    missing->SetOffset(CellCentre(Gap()));
  sliding = piece;
  slideClock = 0;
  CallService(AudioManager::Instance, &AudioManager::PlayCustomSound, slide);
  if (IsSolved()) {
    win.Start(*this, WinDelay);
    if (pieces[Cells - 1]) pieces[Cells - 1]->SetShown(true);
    CallService(AudioManager::Instance, &AudioManager::PlayCustomSound, done);
  }
  return true;
}

// Snaps the moving piece to its cell; does nothing when no piece is sliding.
void SlideToWin::FinishSlide() {
  if (sliding < 0) return;
  if (auto* rect = pieces[sliding] ? pieces[sliding]->Get<engine::UIRect>() : nullptr)
    rect->SetOffset(CellCentre(cellOf[sliding]));
  sliding = -1;
}

void SlideToWin::OnFrame() {
  const float dt = engine::Time::FrameTime();
  if (sliding >= 0) {
    slideClock += dt;
    float t = std::min(slideClock / SlideTime, 1.0f);
    // Halfway through the time, t = 0.5 becomes 0.75, so the piece covers most of the way early.
    t = t * (2 - t);  // eases out: the piece settles into its cell
    if (auto* rect = pieces[sliding] ? pieces[sliding]->Get<engine::UIRect>() : nullptr)
      rect->SetOffset(slideFrom + (CellCentre(cellOf[sliding]) - slideFrom) * t);
    if (slideClock >= SlideTime) FinishSlide();
  }
}

}  // namespace game
