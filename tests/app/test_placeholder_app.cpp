#include <gtest/gtest.h>
TEST(Placeholder_app, Compila) { SUCCEED(); }
