#pragma once

namespace engine {

/// What a preference key holds: a 32-bit integer or a text.
enum class PreferenceKind { Int, Text };

}  // namespace engine
