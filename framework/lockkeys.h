// The state of the Caps, Num and Scroll Lock keys, where the platform can tell it.
#pragma once

struct LockKeys {
    bool caps = false;
    bool num = false;
    bool scroll = false;
};

// False when the platform cannot tell (then keys is left as it was).
bool queryLockKeys(LockKeys& keys);
