#pragma once

namespace mw {

enum class TextAlign { Left, Center, Right };

} // namespace mw
