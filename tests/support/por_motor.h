#pragma once

#include "motor_oficina.h"

#include <gtest/gtest.h>

#include <string>

// A fixture whose tests run on both backends: the fixture reaches its office through its virtual
// `motor()` (the embedded databases unless told otherwise), which this gives from the case.
//   using ListaMotores = PorMotor<Lista>;
//   TEST_P(ListaMotores, ...)
//   INSTANTIATE_TEST_SUITE_P(Motores, ListaMotores, ambosMotores(), NombreMotor());
template <class Fixture>
class PorMotor : public Fixture, public ::testing::WithParamInterface<MotorOficina>
{
protected:
    MotorOficina motor() const override { return this->GetParam(); }
};

inline auto ambosMotores()
{
    return ::testing::Values(MotorOficina::Sqlite, MotorOficina::Odbc);
}

// The cases' names: "Sqlite", "Odbc".
struct NombreMotor
{
    std::string operator()(const ::testing::TestParamInfo<MotorOficina> &info) const { return nombreMotor(info.param); }
};
