#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

// A case of a parameterised test is named by what it tests, the same in every build: letters and
// digits kept, anything else one "_".
inline std::string nombreCaso(std::string_view texto)
{
    std::string n;
    for (const char c : texto) {
        const bool valido = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (valido)
            n += c;
        else if (n.empty() || n.back() != '_')
            n += '_';
    }
    return n.empty() ? std::string("Vacio") : n;
}

inline std::string nombreCaso(const char *texto)
{
    return texto ? nombreCaso(std::string_view(texto)) : std::string("Nulo");
}

// The name generator of the tables whose cases carry a `nombre`.
struct PorNombre
{
    template<typename P>
    std::string operator()(const ::testing::TestParamInfo<P> &info) const
    {
        return nombreCaso(info.param.nombre);
    }
};
