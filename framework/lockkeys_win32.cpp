// Windows: the lock keys' toggle state as the system keeps it for the program's thread.
#include "framework/lockkeys.h"

#include <windows.h>

bool queryLockKeys(LockKeys& keys)
{
    // The low bit of a key's state is its toggle.
    keys.caps = (GetKeyState(VK_CAPITAL) & 1) != 0;
    keys.num = (GetKeyState(VK_NUMLOCK) & 1) != 0;
    keys.scroll = (GetKeyState(VK_SCROLL) & 1) != 0;
    return true;
}
