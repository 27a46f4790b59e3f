#pragma once

// The wait cursor for as long as the guard lives, taken away on every way out
// of the handler that set it, an exception included. Guards nest.

namespace bv::ui {

class CursorEspera {
public:
    CursorEspera();
    ~CursorEspera();
    CursorEspera(const CursorEspera&) = delete;
    CursorEspera& operator=(const CursorEspera&) = delete;
};

}  // namespace bv::ui
