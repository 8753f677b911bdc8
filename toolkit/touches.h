#pragma once
// Keys as the game's handlers know them: the classic key codes and shift mask.
#include <Qt>

namespace orvane::toolkit {

// The classic key code of a Qt key (13 Enter, 27 Escape, 112 F1...); 0 for a key without one.
int CodeTouche(int toucheQt);
// The classic shift mask: 1 Shift, 2 Ctrl, 4 Alt.
int MasqueMajuscules(Qt::KeyboardModifiers m);

}  // namespace orvane::toolkit
