#include "varray.h"
#include <gtest/gtest.h>
TEST(x, y) {}
