/*
 * Runs a puzzle in which UI items are dragged onto places, where item k belongs on place k. Touch
 * or mouse input is reduced to the same three steps: TryBeginDrag picks an item, Drag moves it and
 * EndDrag settles it. A drop goes to the free place that covers the largest share of the item; the
 * right place locks it, a wrong one holds it until it is lifted again, and a miss leaves it
 * tilted. The dragging fields must be set for the whole drag, since projection, overlap and
 * snapping all read them.
 */
#include "game/levels/level_8/RecoverToWin.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/UIRect.h"
#include "game/share/core/CallService.h"
#include "game/share/manager/AudioManager.h"
#include "game/share/screens/LevelUIManager.h"
#include "game/share/screens/Playfield.h"

namespace game {
using engine::Input;
using engine::Rect;
using engine::SceneObject;
using engine::TouchState;
using engine::UICanvas;
using engine::UIRect;
using engine::Vec2;
using engine::Vec3;

void RecoverToWin::Describe(engine::TypeInfo& type) {
  type.Field("pickUp", &RecoverToWin::pickUp)
      .Field("right", &RecoverToWin::right)
      .Field("locations", &RecoverToWin::locations)
      .Field("bottonImages", &RecoverToWin::bottonImages);
}

void RecoverToWin::OnFirstFrame() {
  placedIndexes.clear();
  snappedIndexes.clear();
  occupiedLocationByItem.clear();
  isWin = false;
  RefreshItemLayers();
}

void RecoverToWin::OnFrame() {
  if (isWin) return;
  // The mouse is read only when there are no touches, so one gesture is not handled twice. With
  // several fingers down, only the first touch in the list counts.
  if (!Input::Touches().empty())
    HandleTouchInput();
  else
    HandleMouseInput();
}

void RecoverToWin::HandleTouchInput() {
  engine::Touch touch = Input::Touches().front();
  if (touch.state == TouchState::Down) {
    if (LevelUIManager::IsPointerOverLevelUI(touch.position)) return;
    TryBeginDrag(touch.position);
  }
  if (!draggingRect) return;
  if (touch.state == TouchState::Moved || touch.state == TouchState::Held)
    Drag(touch.position);
  else if (touch.state == TouchState::Up || touch.state == TouchState::Cancelled)
    EndDrag();
}

void RecoverToWin::HandleMouseInput() {
  Vec2 position = Input::MousePosition();
  if (Input::ButtonPressed(0)) {
    if (LevelUIManager::IsPointerOverLevelUI(position)) return;
    TryBeginDrag(position);
  }
  if (draggingRect && Input::ButtonHeld(0)) Drag(position);
  if (draggingRect && Input::ButtonReleased(0)) EndDrag();
}

const engine::Camera* RecoverToWin::GetEventCamera(const UICanvas* canvas) {
  // A null result is passed on as it is; GetScreenRect then takes the corners as screen
  // coordinates already.
  return canvas ? canvas->PointerCamera() : nullptr;
}

void RecoverToWin::TryBeginDrag(Vec2 screenPosition) {
  // Goes from the highest index down because RefreshItemLayers puts the loose items in index order
  // with the highest last. The first hit ends the search, so one press lifts one item.
  for (int32_t k = static_cast<int32_t>(bottonImages.size()) - 1; k >= 0; --k) {
    // An item on its right place is locked and cannot be picked up again.
    if (placedIndexes.count(k)) continue;
    SceneObject* item = bottonImages[k].Get();
    auto* rect = item ? item->Get<UIRect>() : nullptr;
    if (!rect) continue;
    auto* canvas = item->GetUpward<UICanvas>();
    if (!rect->ContainsScreenPoint(screenPosition, GetEventCamera(canvas))) continue;
    draggingRect = rect;
    draggingCanvas = canvas;
    draggingIndex = k;
    // Lifting an item from a wrong place frees that place at once. Both records must change
    // together, as one steers the layers and the other the occupancy.
    snappedIndexes.erase(k);
    occupiedLocationByItem.erase(k);
    // Needs draggingRect and draggingCanvas to be set already: GetWorldPosition projects through
    // them and returns the origin when nothing is dragged.
    dragOffset = item->GetTransform().Position() - GetWorldPosition(screenPosition);
    // Removes the tilt left by a missed drop, so the overlap is later measured on the same
    // rotation that SnapToLocation gives.
    item->GetTransform().SetLocalRotation(engine::Quat(1, 0, 0, 0));
    item->MoveToLast();
    PlaySound(pickUp);
    return;
  }
}

void RecoverToWin::Drag(Vec2 screenPosition) {
  SceneObject* item = draggingRect->Owner();
  Vec3 p = GetWorldPosition(screenPosition);
  float z = item->GetTransform().Position().z;
  item->GetTransform().SetPosition({p.x + dragOffset.x, p.y + dragOffset.y, z});
}

// Any free place covered well enough takes the item, right or wrong. Item 2 dropped on place 4
// snaps and occupies it but can be lifted again; dropped on place 2 it is locked as well, and the
// win is checked.
void RecoverToWin::EndDrag() {
  PlaySound(pickUp);
  int32_t best = GetBestOverlappedLocationIndex(draggingRect.Get());
  if (best < 0) {
    ApplyRandomDropRotation();
  } else {
    SnapToLocation(best);
    snappedIndexes.insert(draggingIndex);
    occupiedLocationByItem[draggingIndex] = best;
    if (best == draggingIndex) {
      placedIndexes.insert(draggingIndex);
      PlaySound(right);
      CheckWin();
    }
  }
  // A loose item let go under the bar or off the playfield comes back where it can be taken again.
  if (best < 0) Playfield::BringInside(*draggingRect);
  // Comes after the snapped record is updated, because the layers are built from it. The drag
  // fields are cleared last, since the steps above still use them.
  RefreshItemLayers();
  draggingRect = nullptr;
  draggingCanvas = nullptr;
  draggingIndex = -1;
}

Rect RecoverToWin::GetScreenRect(const UIRect& rect) {
  Vec3 corners[4];
  rect.WorldCorners(corners);
  auto* canvas = rect.Owner()->GetUpward<UICanvas>();
  const engine::Camera* camera = GetEventCamera(canvas);
  // Starting values beyond any real coordinate, so the first corner replaces all four.
  float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
  for (const Vec3& c : corners) {
    Vec3 s = camera ? camera->WorldToScreen(c) : c;
    minX = std::min(minX, s.x);
    minY = std::min(minY, s.y);
    maxX = std::max(maxX, s.x);
    maxY = std::max(maxY, s.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

Rect RecoverToWin::GetIntersection(const Rect& a, const Rect& b) {
  float xMin = std::max(a.x, b.x);
  float yMin = std::max(a.y, b.y);
  float xMax = std::min(a.x + a.width, b.x + b.width);
  float yMax = std::min(a.y + a.height, b.y + b.height);
  // Rectangles that are apart or only touch at an edge give an empty result, never a negative
  // size. For {0, 0, 10, 10} and {6, 4, 10, 10} the code goes on to return {6, 4, 4, 6}.
  if (xMax <= xMin || yMax <= yMin) return {0, 0, 0, 0};
  return {xMin, yMin, xMax - xMin, yMax - yMin};
}

int32_t RecoverToWin::GetBestOverlappedLocationIndex(const UIRect* itemRect) const {
  if (!itemRect) return -1;
  Rect r = GetScreenRect(*itemRect);
  // The floor of 1 avoids dividing by zero when the item's rectangle has collapsed.
  float area = std::max(r.width * r.height, 1.0f);
  int32_t best = -1;
  float bestShare = 0;
  for (int32_t i = 0; i < static_cast<int32_t>(locations.size()); ++i) {
    if (IsLocationOccupied(i)) continue;
    SceneObject* place = locations[i].Get();
    auto* placeRect = place ? place->Get<UIRect>() : nullptr;
    if (!placeRect) continue;
    Rect overlap = GetIntersection(r, GetScreenRect(*placeRect));
    // The share is measured against the item's area, not the place's. A 100 by 100 item
    // overlapping by 60 by 90 has 5400 / 10000 = 0.54 and passes the 0.5 limit.
    float share = overlap.width * overlap.height / area;
    // The strict comparison keeps the lower index when two places are covered equally.
    if (share >= RequiredOverlap && share > bestShare) {
      best = i;
      bestShare = share;
    }
  }
  return best;
}

bool RecoverToWin::IsLocationOccupied(int32_t locationIndex) const {
  for (auto& [item, place] : occupiedLocationByItem)
    if (place == locationIndex && item != draggingIndex) return true;
  return false;
}

void RecoverToWin::SnapToLocation(int32_t locationIndex) {
  if (locationIndex < 0 || locationIndex >= static_cast<int32_t>(locations.size())) return;
  SceneObject* place = locations[locationIndex].Get();
  if (!place || !draggingRect || !place->Get<UIRect>()) return;
  SceneObject* item = draggingRect->Owner();
  item->GetTransform().SetPosition(place->GetTransform().Position());
  item->GetTransform().SetLocalRotation(engine::Quat(1, 0, 0, 0));
}

void RecoverToWin::ApplyRandomDropRotation() {
  if (!draggingRect) return;
  float v = engine::Random::Unit();
  draggingRect->Owner()->GetTransform().SetLocalRotation(engine::RotationZ(v < 0.5f ? -DropRotation : DropRotation));
}

void RecoverToWin::RefreshItemLayers() {
  // Two passes keep every snapped item before the loose ones in sibling order. With four items and
  // only item 1 snapped, the order becomes 1, 0, 2, 3.
  for (int32_t k = 0; k < static_cast<int32_t>(bottonImages.size()); ++k)
    if (snappedIndexes.count(k) && bottonImages[k]) bottonImages[k]->MoveToFirst();
  for (int32_t k = 0; k < static_cast<int32_t>(bottonImages.size()); ++k)
    if (!snappedIndexes.count(k) && bottonImages[k]) bottonImages[k]->MoveToLast();
}

void RecoverToWin::CheckWin() {
  // The shorter list sets the goal: with 6 items and 5 places, 5 right placements win, because an
  // item without a matching place can never be placed.
  size_t needed = std::min(bottonImages.size(), locations.size());
  if (placedIndexes.size() >= needed) {
    isWin = true;
    CallService(LevelUIManager::Instance, &LevelUIManager::win);
  }
}

Vec3 RecoverToWin::GetWorldPosition(Vec2 screenPosition) const {
  if (draggingRect) {
    SceneObject* parent = draggingRect->Owner()->Parent();
    auto* parentRect = parent ? parent->Get<UIRect>() : nullptr;
    Vec3 world;
    // The pointer is projected onto the parent's rectangle, so the result lies where the item can
    // move whatever the canvas's camera is.
    if (parentRect && parentRect->ProjectScreenPoint(screenPosition, GetEventCamera(draggingCanvas.Get()), world))
      return world;
    return draggingRect->Owner()->GetTransform().Position();
  }
  return {0, 0, 0};
}

void RecoverToWin::PlaySound(const std::shared_ptr<engine::SoundClip>& clip) {
  CallService(AudioManager::Instance, &AudioManager::PlayCustomSound, clip);
}

}  // namespace game
