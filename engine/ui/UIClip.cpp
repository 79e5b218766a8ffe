/*
 * Invalidates the UI system whenever a clip is switched on or off; no scene fields.
 */
#include "engine/ui/UIClip.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/UISystem.h"

namespace engine {

void UIClip::Describe(TypeInfo& type) {}

void UIClip::OnEnable() { UISystem::Get().Invalidate(); }
void UIClip::OnDisable() { UISystem::Get().Invalidate(); }

}  // namespace engine
