#include <gtest/gtest.h>
TEST(Placeholder_project, Compila) { SUCCEED(); }
