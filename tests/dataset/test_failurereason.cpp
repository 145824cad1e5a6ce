// The one-line reason of a failed file operation, with and without a system error.
#include "dataset/failurereason.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

TEST(FailureReason, NamesTheFileWhatFailedAndTheSystemReason)
{
    EXPECT_EQ(std::string(failureReason("/g/Data.set", "cannot be opened", ENOENT).text()),
              std::string("/g/Data.set: cannot be opened: ") + std::strerror(ENOENT));
    // No system error: no ": Success" or the like after what failed.
    EXPECT_STREQ(failureReason("/g/Data.set", "cannot be copied", 0).text(),
                 "/g/Data.set: cannot be copied");
}
