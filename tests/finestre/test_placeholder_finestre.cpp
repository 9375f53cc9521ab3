#include <gtest/gtest.h>
TEST(Placeholder_finestre, Compila) { SUCCEED(); }
