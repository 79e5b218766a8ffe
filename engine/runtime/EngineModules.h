#pragma once

namespace engine {

class Application;

/// Registers every engine component type (one explicit list; see EngineModules.cpp).
void RegisterEngineTypes();
/// Plugs the engine's modules (UI events, physics, tweens, drawing) into the frame.
void InstallEngineModules(Application& app);

}  // namespace engine
