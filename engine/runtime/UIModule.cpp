/*
 * Connects the UI to the type registry and the frame. InstallUI first puts shared UI state back to
 * its defaults, then adds two steps: one lays out the elements and dispatches pointer events, the
 * other lays them out again and draws them. Both work on the one UISystem, so what an event
 * handler changes is picked up by the layout that precedes drawing.
 */
#include "engine/runtime/UIModule.h"

#include "engine/core/TypeRegistry.h"
#include "engine/platform/Backend.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Application.h"
#include "engine/ui/PointerEventRelay.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/UIClip.h"
#include "engine/ui/UIEventDispatcher.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/UIMotion.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIRichText.h"
#include "engine/ui/UIScreenFade.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISizeToText.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UIText.h"

namespace engine {

// There is no guard against a second call here; RegisterEngineTypes runs this once behind its
// static flag.
void RegisterUITypes() {
  auto& r = TypeRegistry::Get();
  r.Register<UIRect>("UIRect", &UIRect::Describe);
  r.Register<UICanvas>("UICanvas", &UICanvas::Describe);
  r.Register<UIEventDispatcher>("UIEventDispatcher", &UIEventDispatcher::Describe);
  r.Register<UIImage>("UIImage", &UIImage::Describe);
  r.Register<UIText>("UIText", &UIText::Describe);
  r.Register<UIRichText>("UIRichText", &UIRichText::Describe);
  r.Register<UIButton>("UIButton", &UIButton::Describe);
  r.Register<PointerEventRelay>("PointerEventRelay", &PointerEventRelay::Describe);
  r.Register<UISlider>("UISlider", &UISlider::Describe);
  r.Register<UIScrollView>("UIScrollView", &UIScrollView::Describe);
  r.Register<UIRowLayout>("UIRowLayout", &UIRowLayout::Describe);
  r.Register<UIGridLayout>("UIGridLayout", &UIGridLayout::Describe);
  r.Register<UIClip>("UIClip", &UIClip::Describe);
  r.Register<UIMotion>("UIMotion", &UIMotion::Describe);
  r.Register<UISizeToText>("UISizeToText", &UISizeToText::Describe);
}

void InstallUI(Application& app) {
  UIScreenFade::End();
  // A new game starts with the engine's own defaults; the game applies the player's choices.
  UIMotion::SetReduced(false);
  UIText::SetReadingScale(1);
  app.AddStep(FrameStep::UIEvents, [] {
    UISystem::Get().LayoutAll();
    // Layout comes first, so handlers run against laid-out elements; with no current dispatcher
    // only the layout is done.
    if (UIEventDispatcher* dispatcher = UIEventDispatcher::Current()) dispatcher->Dispatch();
  });
  // The step keeps a reference to the app, so the app must outlive it. The renderer is asked for
  // on each draw, and without one both layout and drawing are skipped.
  app.AddStep(FrameStep::Draw, [&app] {
    Renderer* renderer = app.GetBackend().GetRenderer();
    if (!renderer) return;
    // The layout from the UIEvents step may be out of date by now, for instance after a tap
    // handler moved an element.
    UISystem::Get().LayoutAll();
    UISystem::Get().Draw(*renderer);
  });
}

}  // namespace engine
