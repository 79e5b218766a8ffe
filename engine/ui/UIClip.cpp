/*
 * Invalidates the shared UI system each time a clip component is shown or hidden.
 */
#include "engine/ui/UIClip.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/UISystem.h"

namespace engine {

void UIClip::Describe(TypeInfo& type) {}

void UIClip::OnShown() { UISystem::Get().Invalidate(); }
void UIClip::OnHidden() { UISystem::Get().Invalidate(); }

}  // namespace engine
