/*
 * Follows each touch, and the mouse when there are no touches, from press to release and sends the
 * resulting events to handlers in the scene tree. Dispatch feeds a per-pointer state through
 * Hover, Press, Move and Release; Press fixes which objects get the later events, and Move and
 * Release use that choice. Objects are held by Ref between events because handlers may change the
 * tree. Only the dispatcher enabled last is current, and hiding one cancels its pointers.
 */
#include "engine/ui/UIEventDispatcher.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UISystem.h"

namespace engine {
namespace {

constexpr unsigned Bit(PointerEventType t) { return PointerHandler::Bit(t); }

// Dispatchers in the order they were enabled; the last one handles input.
std::vector<UIEventDispatcher*>& EnabledDispatchers() {
  static std::vector<UIEventDispatcher*> list;
  return list;
}

bool Takes(const SceneObject* o, unsigned mask) {
  for (int i = 0, n = o->ComponentCount(); i < n; ++i) {
    Component* c = o->ComponentAt(i);
    if (!c->IsEnabledInTree()) continue;
    if (auto* h = dynamic_cast<PointerHandler*>(c); h && (h->PointerEventsTaken() & mask)) return true;
  }
  return false;
}

// Starts at the hit object itself and climbs, so a press on a plain label reaches the button above
// it.
SceneObject* NearestTaking(SceneObject* from, unsigned mask) {
  for (SceneObject* o = from; o; o = o->Parent())
    if (!o->IsDestroyRequested() && Takes(o, mask)) return o;
  return nullptr;
}

void Send(SceneObject* o, PointerEventType type, PointerEvent& event) {
  if (!o) return;
  // A handler may add or remove components of its object; hold them by handle.
  std::vector<Ref<Component>> targets;
  for (int i = 0, n = o->ComponentCount(); i < n; ++i) {
    Component* c = o->ComponentAt(i);
    if (!c->IsEnabledInTree()) continue;
    if (auto* h = dynamic_cast<PointerHandler*>(c); h && (h->PointerEventsTaken() & Bit(type))) targets.emplace_back(c);
  }
  // Checked again just before each call, since an earlier handler may have removed or disabled a
  // later one.
  for (auto& ref : targets)
    if (Component* c = ref.Get(); c && c->IsEnabledInTree())
      dynamic_cast<PointerHandler*>(c)->OnPointerEvent(type, event);
}

}  // namespace

void UIEventDispatcher::Describe(TypeInfo& type) { type.Field("dragThreshold", &UIEventDispatcher::dragThreshold); }

UIEventDispatcher* UIEventDispatcher::Current() {
  auto& list = EnabledDispatchers();
  return list.empty() ? nullptr : list.back();
}

void UIEventDispatcher::OnShown() {
  auto& list = EnabledDispatchers();
  // Erasing first keeps one entry per dispatcher and moves one shown again to the end, where it
  // becomes current.
  std::erase(list, this);
  list.push_back(this);
}

void UIEventDispatcher::OnHidden() {
  std::erase(EnabledDispatchers(), this);
  // Dispatch holds references into _pointers while handlers run, so emptying the map here would
  // leave them dangling; the cancel waits until its loop is done.
  if (_dispatching)
    _cancelPending = true;
  else
    CancelAll();
}

void UIEventDispatcher::HitTestAll(Vec2 screenPosition, std::vector<Hit>& out) const {
  UISystem::Get().HitTestAll(screenPosition, out);
}

SceneObject* UIEventDispatcher::TopHit(Vec2 pos) {
  HitTestAll(pos, _hits);
  return _hits.empty() ? nullptr : _hits.front().object;
}

void UIEventDispatcher::Dispatch() {
  _dispatching = true;
  for (const Touch& t : Input::Touches()) {
    // A handler for an earlier touch may have disabled this dispatcher.
    if (!IsEnabledInTree()) break;
    switch (t.state) {
      case TouchState::Down: {
        PointerState& p = _pointers[t.id];
        // A second Down without an Up in between closes the old press as cancelled: its handler
        // gets Up but no Click.
        if (p.down) Release(p, p.event.position, true);
        p.event.pointer = t.id;
        p.event.position = t.position;
        Hover(p, t.position);
        Press(p, t.position);
        break;
      }
      case TouchState::Moved: {
        auto it = _pointers.find(t.id);
        if (it == _pointers.end()) break;
        if (it->second.down) Move(it->second, t.position);
        // A finger that slides off an element leaves it, as the mouse does.
        Hover(it->second, t.position);
        break;
      }
      case TouchState::Up:
      case TouchState::Cancelled: {
        auto it = _pointers.find(t.id);
        if (it == _pointers.end()) break;
        PointerState& p = it->second;
        bool cancelled = t.state == TouchState::Cancelled;
        if (p.down) {
          // The last stretch of movement counts towards the drag threshold before the release is
          // judged. With a threshold of 10, a press at (100, 100) lifted at (130, 100) becomes a
          // drag and does not click.
          if (!cancelled && t.position != p.event.position) Move(p, t.position);
          Release(p, t.position, cancelled);
        }
        Unhover(p);
        _pointers.erase(t.id);
        break;
      }
      case TouchState::Held:
        break;
    }
  }
  // The mouse speaks only while no finger is on the screen.
  if (Input::Touches().empty() && IsEnabledInTree()) {
    Vec2 m = Input::MousePosition();
    bool moved = m != _lastMouse;
    _lastMouse = m;
    // The mouse shares the touch map under the key -1, and its entry stays there between frames.
    PointerState& p = _pointers[-1];
    p.event.pointer = -1;
    if (Input::ButtonPressed(0)) {
      if (p.down) Release(p, p.event.position, true);
      p.event.position = m;
      Hover(p, m);
      Press(p, m);
    } else if (moved && p.down) {
      Move(p, m);
    }
    // Checked after the press, so a button pressed and released within one frame still gives a
    // full click.
    if (Input::ButtonReleased(0) && p.down) {
      if (m != p.event.position) Move(p, m);
      Release(p, m, false);
    }
    if (moved) {
      // While the button is down, Move or Press has already set position and delta.
      if (!p.down) {
        p.event.delta = m - p.event.position;
        p.event.position = m;
      }
      Hover(p, m);
    }
  }
  _dispatching = false;
  if (_cancelPending) {
    _cancelPending = false;
    CancelAll();
  }
}

void UIEventDispatcher::Press(PointerState& p, Vec2 pos) {
  p.down = true;
  p.event.position = pos;
  p.event.pressedAt = pos;
  p.event.delta = {0, 0};
  p.event.dragging = false;
  SceneObject* target = TopHit(pos);
  // The three handlers are looked up separately, so a button inside a scrolling list can own the
  // press and click while the list owns the drag. An object that takes only Click still becomes
  // the press handler, though Send skips its Down.
  p.pressHandler = NearestTaking(target, Bit(PointerEventType::Down) | Bit(PointerEventType::Click));
  p.clickHandler = NearestTaking(target, Bit(PointerEventType::Click));
  p.dragHandler = NearestTaking(target, Bit(PointerEventType::DragStart) | Bit(PointerEventType::Drag));
  p.event.pressTarget = p.pressHandler;
  Send(p.pressHandler.Get(), PointerEventType::Down, p.event);
}

void UIEventDispatcher::Move(PointerState& p, Vec2 pos) {
  p.event.delta = pos - p.event.position;
  p.event.position = pos;
  if (!p.down) return;
  // Distance is measured straight from the press point, not along the path, and must exceed the
  // threshold: an offset of (6, 8) is exactly 10 and starts nothing yet. DragStart is followed by
  // a first Drag in the same call.
  if (!p.event.dragging && p.dragHandler && glm::length(pos - p.event.pressedAt) > dragThreshold) {
    p.event.dragging = true;
    Send(p.dragHandler.Get(), PointerEventType::DragStart, p.event);
    if (p.dragHandler.Get() != p.pressHandler.Get()) {
      // The drag takes the pointer: the pressed element lets go without a click.
      Send(p.pressHandler.Get(), PointerEventType::Up, p.event);
      p.pressHandler = nullptr;
      p.clickHandler = nullptr;
      p.event.pressTarget = nullptr;
    }
  }
  if (p.event.dragging) Send(p.dragHandler.Get(), PointerEventType::Drag, p.event);
}

// Sends Up, then Click, then DragEnd, and clears the press state only afterwards, so handlers
// still see dragging and pressTarget. A click needs the nearest click taker under the release
// point to be the one chosen at the press.
void UIEventDispatcher::Release(PointerState& p, Vec2 pos, bool cancelled) {
  p.event.delta = pos - p.event.position;
  p.event.position = pos;
  Send(p.pressHandler.Get(), PointerEventType::Up, p.event);
  if (!cancelled && !p.event.dragging && p.clickHandler) {
    SceneObject* under = NearestTaking(TopHit(pos), Bit(PointerEventType::Click));
    if (under && under == p.clickHandler.Get()) Send(under, PointerEventType::Click, p.event);
  }
  if (p.event.dragging) Send(p.dragHandler.Get(), PointerEventType::DragEnd, p.event);
  p.down = false;
  p.event.dragging = false;
  p.event.pressTarget = nullptr;
  p.pressHandler = nullptr;
  p.clickHandler = nullptr;
  p.dragHandler = nullptr;
}

void UIEventDispatcher::Hover(PointerState& p, Vec2 pos) {
  SceneObject* over = NearestTaking(TopHit(pos), Bit(PointerEventType::Enter) | Bit(PointerEventType::Exit));
  if (over == p.hovered.Get()) return;
  SceneObject* old = p.hovered.Get();
  // Stored before the events go out, so the state is already current when handlers run. Moving
  // between two children of the same handler sends nothing.
  p.hovered = over;
  Send(old, PointerEventType::Exit, p.event);
  Send(over, PointerEventType::Enter, p.event);
}

void UIEventDispatcher::Unhover(PointerState& p) {
  SceneObject* old = p.hovered.Get();
  p.hovered = nullptr;
  Send(old, PointerEventType::Exit, p.event);
}

void UIEventDispatcher::CancelAll() {
  std::map<int, PointerState> pointers;
  // Swapping first leaves _pointers empty and lets the loop run over a private map, whatever the
  // handlers do.
  pointers.swap(_pointers);
  for (auto& [id, p] : pointers) {
    if (p.down) Release(p, p.event.position, true);
    Unhover(p);
  }
}

}  // namespace engine
