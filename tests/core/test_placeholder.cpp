/*
 * One test that passes by succeeding, proving the test executable builds.
 */
#include <gtest/gtest.h>
TEST(Placeholder, Compila) { SUCCEED(); }
