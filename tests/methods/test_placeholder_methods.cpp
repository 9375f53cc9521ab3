#include <gtest/gtest.h>
TEST(Placeholder_methods, Compila) { SUCCEED(); }
