#pragma once

#include <benchmark/benchmark.h>

#include <QString>

#include <functional>
#include <map>
#include <string>
#include <vector>

// A job measured against its floor in alternating rounds: each round runs the floor and our code once
// each, the floor first in even rounds and last in odd ones, so that both meet the same load of a
// shared machine. The first round warms caches and is left out. Each round gives one ratio (ours /
// floor); what is printed is their median and their range, with the median time of each side.
//
// A side is a function that does the work once and gives an error text, empty when the work is
// whole; `antes` (optional) runs untimed before it (emptying the tables a side fills, say) and
// `despues` (optional) untimed after it (checking what it wrote).
// An error on either side fails the benchmark: a floor that does less, or ours writing less, cannot
// pass for a faster one.
struct Lado
{
    std::function<QString()> trabajo;
    std::function<QString()> antes = {};
    std::function<QString()> despues = {};
};

class Rondas
{
public:
    // Registers "<etiqueta>" as a Google benchmark of `rondas` measured rounds (plus the first).
    static void registrar(const std::string &etiqueta, int rondas, Lado piso, Lado propio);

    // The median seconds of a side over the measured rounds; 0 when the label did not run whole.
    static double mediana(const std::string &etiqueta, bool piso);
    static bool midio(const std::string &etiqueta);

    // "<label>: <median>x floor (range <min>-<max>, <n> rounds; floor <t> ms, ours <t> ms)", one line
    // per label that ran whole, in the order they were registered.
    static void imprimir();

    static double medianaDe(std::vector<double> valores);
};

// The process's peak resident memory since the last reset, in MB (Linux's VmHWM; 0 where the system
// does not give it), and the reset, so that one job's own peak can be read.
double picoMemoria();
void reiniciarPicoMemoria();
