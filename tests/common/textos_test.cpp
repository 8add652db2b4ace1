#include "common/textos.h"

#include <gtest/gtest.h>

namespace {

// Only blanks go: tabs and line breaks at either end stay.
TEST(SinBlancos, SoloLosBlancosDeLosExtremos)
{
    const std::pair<const char *, const char *> casos[] = {
        {"  A B  ", "A B"}, {"\tA ", "\tA"}, {" A\r\n ", "A\r\n"}, {"   ", ""}, {"", ""},
    };
    for (const auto &[texto, esperado] : casos)
        EXPECT_EQ(sinBlancos(QString::fromLatin1(texto)), QString::fromLatin1(esperado)) << texto;
}

} // namespace
