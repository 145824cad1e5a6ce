// Platforms whose lock-key state is not known here.
#include "lockkeys.h"

bool queryLockKeys(LockKeys&)
{
    return false;
}
