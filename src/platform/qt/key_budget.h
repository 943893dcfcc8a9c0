#pragma once
// Keys that come faster than anyone types. Every key reaches a field that lays its text out
// again, up to a field's worth, and tells screen readers of the change; another client that
// types by XTEST at full speed would queue hundreds of thousands of keys, stop the tick for
// minutes and keep the queue's memory. What is typed into a field is put back by the next tick,
// so past kMostKeysPerTick key events since the last tick (ten times the fastest key repeat)
// the keys are dropped until the tick has come, before Qt queues them; once no more are
// dropped, what the flood took is given back.

namespace vcl::qt {

inline constexpr int kMostKeysPerTick = 512;  // presses and releases

// Whether a key event from the server may go on to Qt; counts it if so. Where no timer is
// armed, every key may.
bool KeyWelcome();
// Called for each key dropped.
void DroppedKey();

}  // namespace vcl::qt
