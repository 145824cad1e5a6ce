// Platforms whose lock-key state is not known here.
#include "framework/lockkeys.h"

bool queryLockKeys(LockKeys&)
{
    return false;
}
