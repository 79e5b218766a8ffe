/*
 * Runs a balance whose beam is a damped spring driven by the difference in mass between two pans.
 * Each frame handles the pointer, then Swing moves the angle, then Hang places the pans and the
 * pieces standing on them, and last comes the win check. panOf and stacks both record where the
 * weights are: the first gives the mass on a pan, the second the order for laying pieces out.
 * BeginDrag and EndDrag must change them together. After the win, input stops but the beam goes on
 * swinging.
 */
#include "game/levels/level_17/BalanceToWin.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/UIRect.h"
#include "game/share/core/CallService.h"
#include "game/share/core/PointerInput.h"
#include "game/share/manager/AudioManager.h"
#include "game/share/screens/LevelUIManager.h"
#include "game/share/screens/Playfield.h"

namespace game {
using engine::SceneObject;
using engine::Vec2;

void BalanceToWin::Describe(engine::TypeInfo& type) {
  type.Field("pickUp", &BalanceToWin::pickUp)
      .Field("drop", &BalanceToWin::drop)
      .Field("right", &BalanceToWin::right)
      .Field("beam", &BalanceToWin::beam)
      .Field("pans", &BalanceToWin::pans)
      .Field("dropZones", &BalanceToWin::dropZones)
      .Field("load", &BalanceToWin::load)
      .Field("loadMass", &BalanceToWin::loadMass)
      .Field("weights", &BalanceToWin::weights)
      .Field("masses", &BalanceToWin::masses)
      .Field("armLength", &BalanceToWin::armLength)
      .Field("hangDepth", &BalanceToWin::hangDepth)
      .Field("panSurface", &BalanceToWin::panSurface);
}

engine::UIRect* BalanceToWin::RectOf(const SceneObject* o) const { return o ? o->Get<engine::UIRect>() : nullptr; }

void BalanceToWin::OnFirstFrame() {
  bool ok = RectOf(beam.Get()) && pans.size() == 2 && dropZones.size() == 2 && weights.size() == masses.size();
  for (auto& p : pans) ok &= RectOf(p.Get()) != nullptr;
  for (auto& w : weights) ok &= RectOf(w.Get()) != nullptr;
  if (!ok) {
    engine::Log::Error("BalanceToWin needs a beam, two pans with their drop zones, and a mass for each weight.");
    weights.clear();
    masses.clear();
    // Empty pans are what OnFrame checks to stay idle after a failed setup.
    pans.clear();
    return;
  }
  homes.clear();
  // The starting offsets are the weights' places on the shelf, where EndDrag puts one that lands
  // on no pan.
  for (auto& w : weights) homes.push_back(RectOf(w.Get())->Offset());
  panOf.assign(weights.size(), -1);
  stacks = {{}, {}};
  // In stacks, -1 stands for the load. Dragging takes out only indices from 0 up, so the load is
  // never removed.
  if (RectOf(load.Get())) stacks[0].push_back(-1);
  // The beam starts where the load leaves it at rest.
  angle = std::clamp(MassOn(0) * DegreesPerUnit, -MaxTilt, MaxTilt);
  Hang();
}

// With nothing in the hand, dragging is -1, which as a size_t is the largest value and matches no
// weight.
int32_t BalanceToWin::MassOn(int pan) const {
  int32_t sum = pan == 0 && load ? loadMass : 0;
  for (size_t i = 0; i < panOf.size(); ++i)
    if (panOf[i] == pan && i != static_cast<size_t>(dragging)) sum += masses[i];
  return sum;
}

void BalanceToWin::OnFrame() {
  if (pans.size() != 2) return;
  float dt = engine::Time::FrameTime();
  if (!isWin) HandlePointer();
  Swing(dt);
  Hang();
  if (isWin) return;
  // Equal mass isn't enough: the angle test rejects a beam still tilted, and the speed test one
  // that is just swinging through level. A single frame that fails starts the settle time again.
  bool balanced =
      dragging < 0 && MassOn(0) == MassOn(1) && std::abs(angle) < LevelAngle && std::abs(speed) < StillSpeed;
  balancedFor = balanced ? balancedFor + dt : 0;
  if (balancedFor >= SettleTime) {
    isWin = true;
    PlaySound(right);
    CallService(LevelUIManager::Instance, &LevelUIManager::win);
  }
}

void BalanceToWin::HandlePointer() {
  PointerInput pointer = PointerInput::Read();
  if (pointer.pressed && dragging < 0 && !LevelUIManager::IsPointerOverLevelUI(pointer.screenPosition)) {
    int w = WeightAt(pointer.screenPosition);
    if (w >= 0) BeginDrag(w, pointer.screenPosition);
  }
  if (dragging < 0) return;
  if (pointer.held) {
    // Moving by the pointer's change since the last frame keeps the weight held at the point where
    // it was gripped.
    Playfield::MoveOnScreen(*RectOf(weights[dragging].Get()), pointer.screenPosition - lastPointer);
    lastPointer = pointer.screenPosition;
  }
  if (pointer.released) EndDrag(pointer.screenPosition);
}

int BalanceToWin::WeightAt(Vec2 screen) const {
  // The last drawn is on top.
  for (int i = static_cast<int>(weights.size()) - 1; i >= 0; --i) {
    const engine::UIRect* rect = RectOf(weights[i].Get());
    if (rect && rect->ContainsScreenPoint(screen, rect->PointerCamera())) return i;
  }
  return -1;
}

int BalanceToWin::ZoneAt(Vec2 screen) const {
  for (int p = 0; p < 2; ++p) {
    const engine::UIRect* rect = RectOf(dropZones[p].Get());
    if (rect && rect->ContainsScreenPoint(screen, rect->PointerCamera())) return p;
  }
  return -1;
}

void BalanceToWin::BeginDrag(int weight, Vec2 screen) {
  dragging = weight;
  lastPointer = screen;
  int pan = panOf[weight];
  if (pan >= 0) {
    auto& s = stacks[pan];
    s.erase(std::remove(s.begin(), s.end(), weight), s.end());
    // Off the pan, the weight stops counting at once, so the beam starts to swing while it is in
    // the hand, and the pieces left behind close the gap.
    panOf[weight] = -1;
    LayOutPan(pan);
  }
  weights[weight]->MoveToLast();
  PlaySound(pickUp);
}

void BalanceToWin::EndDrag(Vec2 screen) {
  int weight = dragging;
  // Cleared before anything else, since MassOn skips the weight named by dragging and the win
  // check waits for an empty hand.
  dragging = -1;
  // Where the hand lets go decides, not where the weight's picture reaches.
  int pan = ZoneAt(screen);
  if (pan >= 0) {
    panOf[weight] = pan;
    stacks[pan].push_back(weight);
    LayOutPan(pan);
    PlaySound(drop);
  } else {
    RectOf(weights[weight].Get())->SetOffset(homes[weight]);
  }
}

void BalanceToWin::Swing(float dt) {
  // The resting angle for the present masses: 2 on the left against 5 on the right gives -12
  // degrees, so the right pan goes down.
  float target = std::clamp((MassOn(0) - MassOn(1)) * DegreesPerUnit, -MaxTilt, MaxTilt);
  // Small steps keep the spring steady at any frame time.
  int steps = std::max(1, static_cast<int>(std::ceil(dt / 0.01f)));
  float h = dt / steps;
  for (int i = 0; i < steps; ++i) {
    // The speed is updated first and the new speed moves the angle; this order keeps a stepped
    // spring from gaining energy as it would if both used the old values.
    speed += (Stiffness * (target - angle) - Damping * speed) * h;
    angle += speed * h;
  }
}

void BalanceToWin::Hang() {
  engine::UIRect* beamRect = RectOf(beam.Get());
  if (!beamRect) return;
  beam->GetTransform().SetLocalRotation(engine::RotationZ(angle));
  Vec2 centre = beamRect->Offset();
  float r = angle * 3.14159265f / 180.0f;
  for (int p = 0; p < 2; ++p) {
    float side = p == 0 ? -1.0f : 1.0f;
    // At level, the left pan's end is armLength to the left of the centre and the right one's the
    // same distance to the right; hangDepth is then taken straight down, so pans hang upright at
    // any tilt.
    Vec2 end = centre + Vec2(std::cos(r), std::sin(r)) * (side * armLength);
    RectOf(pans[p].Get())->SetOffset(end - Vec2(0, hangDepth));
    // The pieces are not moved by the pan itself, so they are laid out again each time it moves.
    LayOutPan(p);
  }
}

void BalanceToWin::LayOutPan(int pan) {
  engine::UIRect* panRect = RectOf(pans[pan].Get());
  Vec2 base = panRect->Offset() + Vec2(0, panSurface);
  float rowWidth = panRect->LocalRect().width;
  // Left to right in the order they came, a new row over the last once a row is full.
  std::vector<std::vector<int>> rows{{}};
  float used = 0;
  auto widthOf = [&](int piece) { return RectOf(piece < 0 ? load.Get() : weights[piece].Get())->LocalRect().width; };
  for (int piece : stacks[pan]) {
    float w = widthOf(piece);
    // On a pan 100 wide, pieces of 40, 40 and 30 give a row of two, as 80 + 30 is over 100, and
    // the third starts a new row. The check for an empty row lets a piece wider than the pan have
    // a row to itself.
    if (!rows.back().empty() && used + w > rowWidth) {
      rows.push_back({});
      used = 0;
    }
    rows.back().push_back(piece);
    used += w;
  }
  float y = base.y;
  for (auto& row : rows) {
    float total = 0, tallest = 0;
    for (int piece : row) total += widthOf(piece);
    // Each row is centred on the pan: two pieces of 40 start at -40 from its middle, with their
    // centres at -20 and +20.
    float x = base.x - total / 2;
    for (int piece : row) {
      engine::UIRect* rect = RectOf(piece < 0 ? load.Get() : weights[piece].Get());
      engine::Rect local = rect->LocalRect();
      rect->SetOffset({x + local.width / 2, y + local.height / 2});
      x += local.width;
      tallest = std::max(tallest, local.height);
    }
    // The next row stands on the tallest piece of this one, so rows never overlap.
    y += tallest;
  }
}

void BalanceToWin::PlaySound(const std::shared_ptr<engine::SoundClip>& clip) {
  CallService(AudioManager::Instance, &AudioManager::PlayCustomSound, clip);
}

}  // namespace game
