/*
 * Declares the drag-and-drop puzzle and the records of where its items are. Items and places are
 * matched by their index in two lists. Three private collections describe the drops, and a group
 * of dragging fields describes the one item that can be in hand.
 */
#pragma once
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "engine/audio/SoundClip.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
// Forward declarations are enough here, since these types appear only behind pointers, references
// and Ref.
class Camera;
class UICanvas;
class UIRect;
}  // namespace engine

namespace game {

/// Level 8: drag every item onto its own place; a drop snaps to the free place it covers most.
class RecoverToWin : public engine::Component {
 public:
  static void Describe(engine::TypeInfo& type);

  std::shared_ptr<engine::SoundClip> pickUp;
  std::shared_ptr<engine::SoundClip> right;
  std::vector<engine::Ref<engine::SceneObject>> locations;
  // The order carries meaning: entry k is right only on locations[k], so reordering one list alone
  // changes the solution.
  std::vector<engine::Ref<engine::SceneObject>> bottonImages;

  bool IsWon() const { return isWin; }
  const std::set<int32_t>& PlacedIndexes() const { return placedIndexes; }
  // Maps item index to place index and includes wrong placements; PlacedIndexes lists only the
  // right ones.
  const std::map<int32_t, int32_t>& OccupiedLocations() const { return occupiedLocationByItem; }

  // Smallest share of an item's screen area that must lie over a place for the drop to snap.
  static constexpr float RequiredOverlap = 0.5f;
  static constexpr float DropRotation = 10.0f;

  /// Screen rectangle of a UI element (bounding box of its projected corners).
  static engine::Rect GetScreenRect(const engine::UIRect& rect);
  static engine::Rect GetIntersection(const engine::Rect& a, const engine::Rect& b);

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  void HandleMouseInput();
  void HandleTouchInput();
  void TryBeginDrag(engine::Vec2 screenPosition);
  void Drag(engine::Vec2 screenPosition);
  void EndDrag();
  int32_t GetBestOverlappedLocationIndex(const engine::UIRect* itemRect) const;
  bool IsLocationOccupied(int32_t locationIndex) const;
  void SnapToLocation(int32_t locationIndex);
  void ApplyRandomDropRotation();
  void RefreshItemLayers();
  void CheckWin();
  engine::Vec3 GetWorldPosition(engine::Vec2 screenPosition) const;
  static const engine::Camera* GetEventCamera(const engine::UICanvas* canvas);
  void PlaySound(const std::shared_ptr<engine::SoundClip>& clip);

  std::set<int32_t> placedIndexes;
  // Holds the same items as the keys of occupiedLocationByItem, and every placed index is also in
  // here.
  std::set<int32_t> snappedIndexes;
  std::map<int32_t, int32_t> occupiedLocationByItem;
  engine::Ref<engine::UIRect> draggingRect;
  engine::Ref<engine::UICanvas> draggingCanvas;
  engine::Vec3 dragOffset{0, 0, 0};
  // Is -1 when nothing is dragged, which matches no item index.
  int32_t draggingIndex = -1;
  bool isWin = false;
};

}  // namespace game
